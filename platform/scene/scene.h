#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/frame_input.h"
#include "platform/scene/frame_time.h"
#include "platform/scene/function_ref.h"
#include "platform/scene/routine_scheduler.h"
#include "platform/scene/scene_object.h"

namespace engine {

// The loaded scene and its persistent root, and the frame that runs them:
// input -> pending starts -> update -> due routines and delayed calls -> late update ->
// destructions requested this frame -> end-of-frame hooks.
// step() is one stage of the run loop's frame, which ticks the servers before it and
// commits the preferences and draws after it (the app's GameRuntime::frame).
//
// The scene that exists most recently is Scene::current(): the one documented global,
// through which the static Instance lookups of singletons find their objects.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

class Scene {
  public:
    // `platform` has every member set, so no member of platform() is ever null; one with a
    // gap is refused (std::invalid_argument naming the members). A caller that has only some
    // services fills the rest with PlatformStandIns (platform/standins), kept as long as this.
    explicit Scene(Platform platform);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    static Scene* current();
    Platform& platform() { return platform_; }
    const Platform& platform() const { return platform_; }

    // --- objects -----------------------------------------------------------------------
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Copies a subtree with every behaviour; Refs and bindings that point inside the
    // original are pointed at the copy. The copy keeps the original's name and active flag.
    SceneObject& copy(const SceneObject& original, SceneObject* parent);
    // Takes effect at the end of the frame; until then the object still answers lookups.
    void destroy(SceneObject& object);
    void destroy(Behaviour& behaviour);
    // Moves a root object to the persistent root, which survives scene loads.
    void keepAlive(SceneObject& object);
    // Builds objects with their lifecycle held back until `build` returns, so that fields
    // are set before onCreate runs (what loading scene data does).
    void build(const std::function<void(Scene&)>& build);
    // Destroys everything not kept alive, then builds the new scene.
    void loadScene(const std::function<void(Scene&)>& build);

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    // --- lookup over the objects active in the hierarchy ----------------------------------
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    std::size_t countWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const;
    template <class T>
    std::vector<T*> findObjectsOfType() const;
    // The same by the behaviour's exact type, for code that has only its type_index.
    Behaviour* findObjectOfType(std::type_index type) const;
    std::vector<Behaviour*> findObjectsOfType(std::type_index type) const;
    // Calls `visit` with each active behaviour of exactly that type, in the index's order.
    void forEachObjectOfType(std::type_index type, FunctionRef<void(Behaviour*)> visit) const;
    // The first active object whose path ends with the slash-separated `pathSuffix`.
    SceneObject* findByPathSuffix(std::string_view pathSuffix) const;
    std::vector<SceneObject*> findAllByPathSuffix(std::string_view pathSuffix) const;

    // --- time and input -------------------------------------------------------------------
    const FrameTime& time() const { return time_; }
    void setTimeScale(double scale) { time_.timeScale = scale; }
    bool backKeyDown() const { return input_.backKeyDown; }
    const FrameInput& input() const { return input_; }

    // --- the frame ------------------------------------------------------------------------
    void step(const FrameInput& input);
    void applicationPause(bool paused);
    // Seconds of real time after the last step until the scene has work again: 0 while
    // anything is busy (a behaviour, a start or destruction pending, a routine waiting for the
    // next frame or a condition), else the time until the next timed routine or delayed call,
    // infinity when nothing is due. The window rests that long when nothing else needs it.
    double secondsUntilWork() const;
    // Whether an active and enabled behaviour is busy (see Behaviour::isBusy).
    bool hasBusyBehaviour() const;
    // Runs during the input stage with this frame's input (the UI's hit testing).
    void setInputHandler(std::function<void(Scene&, const FrameInput&)> handler) {
        inputHandler_ = std::move(handler);
    }
    // Runs at the end of every frame, after destructions.
    void addEndOfFrameHook(std::function<void()> hook) { endOfFrameHooks_.push_back(std::move(hook)); }

    RoutineScheduler& scheduler() { return scheduler_; }
    const RoutineScheduler& scheduler() const { return scheduler_; }

    // --- per-scene bookkeeping ---------------------------------------------------------------
    // One value of type State for this scene, made on first use, gone with the scene: what a
    // class would otherwise keep in static fields (a singleton's instance and its "quitting"
    // flag). Kept here, every scene starts with fresh bookkeeping, each test included.
    template <class State>
    State& statics();

  private:
    friend class SceneObject;
    friend class Behaviour;

    void registerObject(SceneObject& object);
    void unregisterObject(SceneObject& object);
    void registerBehaviour(Behaviour& behaviour);
    void renameObject(SceneObject& object, const std::string& oldName);
    void retagObject(SceneObject& object, const std::string& oldTag);

    // Brings the lifecycle of a subtree in line with its active flags.
    void refreshHierarchy(SceneObject& object, bool parentActive);
    void activateBehaviour(Behaviour& behaviour);
    void deactivateBehaviour(Behaviour& behaviour);
    void enableBehaviour(Behaviour& behaviour);
    void disableBehaviour(Behaviour& behaviour);
    void destroyNow(SceneObject& object);
    void destroyBehaviourNow(Behaviour& behaviour);
    void runPendingStarts();
    void processDestructions();
    void compactUpdateList();
    bool lifecycleHeld() const { return holdDepth_ > 0; }
    std::unique_ptr<SceneObject> detach(SceneObject& object);

    struct StaticsSlot {
        virtual ~StaticsSlot() = default;
    };
    template <class State>
    struct StaticsHolder final : StaticsSlot {
        State value;
    };

    Platform platform_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::unordered_map<std::string, std::vector<SceneObject*>, StringHash, std::equal_to<>> byName_;
    std::unordered_map<std::string, std::vector<SceneObject*>, StringHash, std::equal_to<>> byTag_;
    std::unordered_map<std::type_index, std::vector<Behaviour*>> byType_;
    std::vector<Behaviour*> updateList_;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<SceneObject>> pendingObjectDestructions_;
    std::vector<Ref<Behaviour>> pendingBehaviourDestructions_;
    std::vector<std::function<void()>> endOfFrameHooks_;
    std::function<void(Scene&, const FrameInput&)> inputHandler_;
    RoutineScheduler scheduler_;
    FrameTime time_;
    FrameInput input_;
    std::unordered_map<std::type_index, std::unique_ptr<StaticsSlot>> statics_;
    int holdDepth_ = 0;
    bool shuttingDown_ = false;
};

template <class State>
State& Scene::statics() {
    std::unique_ptr<StaticsSlot>& slot = statics_[std::type_index(typeid(State))];
    if (!slot) {
        slot = std::make_unique<StaticsHolder<State>>();
    }
    return static_cast<StaticsHolder<State>&>(*slot).value;
}

template <class T>
T* Scene::findObjectOfType() const {
    return static_cast<T*>(findObjectOfType(std::type_index(typeid(T))));
}

template <class T>
std::vector<T*> Scene::findObjectsOfType() const {
    std::vector<T*> found;
    forEachObjectOfType(std::type_index(typeid(T)),
                        [&found](Behaviour* behaviour) { found.push_back(static_cast<T*>(behaviour)); });
    return found;
}

}  // namespace engine
