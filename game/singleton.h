#pragma once

#include <mutex>
#include <typeindex>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace tiffinora {

namespace singleton_detail {

// What the current scene keeps of one singleton type: its found instance and its quitting flag.
struct State {
    engine::Ref<engine::Behaviour> instance;
    bool applicationIsQuitting = false;
};
// What a lookup knows of the type: its identity, its name for the log lines and how to add one.
struct Type {
    std::type_index type;
    const char* name;
    engine::Behaviour& (*addTo)(engine::SceneObject& object);
};
// The current scene's state of `type`; null while there is no scene.
State* state(std::type_index type);
// The live instance of `type` in the current scene, made on a new object kept alive when there
// is none; null without a scene or once the type has been destroyed for the run.
engine::Behaviour* instance(const Type& type);

}  // namespace singleton_detail

// Base of the behaviours that exist once for the run (the game manager, the sound manager).
// `T::Instance()` finds the live one or, when the scene has none, makes one on a new object
// that survives scene loads. T names itself for the log lines: `static constexpr const char*
// kTypeName = "GameManager";`.
//
// The handle it returns is weak: it reads empty once the object is destroyed, so callers look
// the instance up at every use and keep nothing. The found instance and the quitting flag are
// kept per scene (engine::Scene::statics), so each run starts afresh.
template <class T>
class Singleton : public engine::Behaviour {
  public:
    static engine::Ref<T> Instance();

    // Destroying a singleton ends lookups of its type for the rest of the run, so that
    // nothing makes a replacement while the scene shuts down. Types may replace this.
    void onDestroy() override { setApplicationIsQuitting(true); }

  protected:
    static bool applicationIsQuitting();
    static void setApplicationIsQuitting(bool quitting);

  private:
    // Re-entrant: making the instance runs its onCreate, which may look the instance up.
    static inline std::recursive_mutex lock_;
};

template <class T>
bool Singleton<T>::applicationIsQuitting() {
    const singleton_detail::State* state = singleton_detail::state(typeid(T));
    return state != nullptr && state->applicationIsQuitting;
}

template <class T>
void Singleton<T>::setApplicationIsQuitting(bool quitting) {
    if (singleton_detail::State* state = singleton_detail::state(typeid(T))) {
        state->applicationIsQuitting = quitting;
    }
}

template <class T>
engine::Ref<T> Singleton<T>::Instance() {
    const std::scoped_lock guard(lock_);
    static const singleton_detail::Type kType{
        typeid(T), T::kTypeName,
        [](engine::SceneObject& object) -> engine::Behaviour& { return object.addComponent<T>(); }};
    return engine::Ref<T>(static_cast<T*>(singleton_detail::instance(kType)));
}

}  // namespace tiffinora
