#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/operation.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace engine {

class Scene;
struct FrameTime;
class SceneObject;
class RefVisitor;
struct Platform;

// Base of everything attached to a scene object. The scene calls the lifecycle hooks:
// onCreate the first time the object is active in the hierarchy, onEnable/onDisable as the
// behaviour becomes active and enabled or stops being so, onStart once before its first
// update, onUpdate and onLateUpdate every frame, onDestroy when it goes.
class Behaviour {
  public:
    Behaviour() : anchor_(std::make_shared<RefAnchor>()) { anchor_->behaviour = this; }
    // A copy has the original's settings, a fresh identity and no lifecycle yet.
    Behaviour(const Behaviour& other) : Behaviour() { enabled_ = other.enabled_; }
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    SceneObject& object() const { return *owner_; }
    Scene& scene() const;
    Platform& platform() const;
    // The scene's clock (scene().time()), for behaviours that need nothing else of the scene.
    const FrameTime& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Copying a template copies every behaviour through this (see Cloneable).
    virtual std::unique_ptr<Behaviour> clone() const = 0;
    // Lists every Ref field, so that a copy can point them at the copy.
    virtual void visitRefs(RefVisitor&) {}
    // The operations of this type that bindings and delayed calls may call by name.
    virtual const OperationTable& operations() const;
    // Calls an operation by name; an unknown name is an error on the console.
    bool call(std::string_view operation, const Argument& argument = {});

    // Routines owned by this behaviour.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    // Calls the named operation after `seconds` of game time.
    void invoke(std::string operation, double seconds);
    void cancelInvoke(std::string_view operation);
    bool isInvoking(std::string_view operation) const;

    const std::shared_ptr<RefAnchor>& refAnchor() const { return anchor_; }

    // Whether the next frame's update would change something (something moves, fades or
    // plays), so the window cannot rest. Asked of behaviours that are active and enabled.
    // A behaviour with its own onUpdate or onLateUpdate is busy unless it says otherwise;
    // one with neither is never busy (what it shows changes only when something calls it).
    virtual bool isBusy() const { return ownUpdate_ || ownLateUpdate_; }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onUpdate() { ownUpdate_ = false; }
    virtual void onLateUpdate() { ownLateUpdate_ = false; }
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onDestroy() {}

  private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* owner_ = nullptr;
    std::shared_ptr<RefAnchor> anchor_;
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
    // Cleared when the base onUpdate / onLateUpdate runs: the type has none of its own.
    bool ownUpdate_ = true;
    bool ownLateUpdate_ = true;
    std::size_t updateSlot_ = static_cast<std::size_t>(-1);
    // The frame of the last onUpdate / onLateUpdate: one disabled and enabled again within
    // a frame lands at the end of the update list and must not run twice in that frame.
    std::uint64_t updatedFrame_ = 0;
    std::uint64_t lateUpdatedFrame_ = 0;
};

// Gives a behaviour type its copy: `class Spinner : public Cloneable<Spinner> {...}` or,
// below another behaviour, `Cloneable<MainMenuPanel, BasePanel>`.
template <class Derived, class Base = Behaviour>
class Cloneable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Behaviour> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
