#pragma once

#include <mutex>
#include <string>

#include "game/current_platform.h"
#include "platform/os/console_log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene.h"

namespace tiffinora {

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
    struct Statics {
        engine::Ref<T> instance;
        bool applicationIsQuitting = false;
    };
    // Re-entrant: making the instance runs its onCreate, which may look the instance up.
    static inline std::recursive_mutex lock_;
};

template <class T>
bool Singleton<T>::applicationIsQuitting() {
    engine::Scene* scene = engine::Scene::current();
    return scene != nullptr && scene->statics<Statics>().applicationIsQuitting;
}

template <class T>
void Singleton<T>::setApplicationIsQuitting(bool quitting) {
    if (engine::Scene* scene = engine::Scene::current()) {
        scene->statics<Statics>().applicationIsQuitting = quitting;
    }
}

template <class T>
engine::Ref<T> Singleton<T>::Instance() {
    engine::Scene* scene = engine::Scene::current();
    if (scene == nullptr) {
        return {};
    }
    engine::ConsoleLog& log = *currentLog();
    const std::string typeName = T::kTypeName;
    Statics& statics = scene->statics<Statics>();
    if (statics.applicationIsQuitting) {
        log.warning("[Singleton] Instance '" + typeName +
                    "' already destroyed on application quit. Won't create again - returning null.");
        return {};
    }

    const std::scoped_lock guard(lock_);
    if (statics.instance) {
        return statics.instance;
    }
    statics.instance = scene->findObjectOfType<T>();
    if (scene->findObjectsOfType<T>().size() > 1) {
        log.error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopenning "
            "the scene might fix it.");
    } else if (!statics.instance) {
        // Named before the behaviour is added, so that its onCreate already sees the name.
        engine::SceneObject& made = scene->createObject("(singleton) " + typeName);
        T& behaviour = made.addComponent<T>();
        statics.instance = &behaviour;
        scene->keepAlive(made);
        log.info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" + made.name() +
                 "' was created with Scene::keepAlive.");
    } else {
        log.info("[Singleton] Using instance already created: " + statics.instance->object().name());
    }
    return statics.instance;
}

}  // namespace tiffinora
