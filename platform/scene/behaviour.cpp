/*
 * Links a behaviour to its scene through owner_, which is null until the behaviour is attached.
 * The scene accessors, routines and delayed calls need that owner; setEnabled() and
 * isActiveAndEnabled() also work without one. Routines and delayed calls go to the scene's
 * scheduler, while a Binding reaches call(), which looks the name up in the operations() table.
 */
#include "platform/scene/behaviour.h"

#include <fmt/format.h>

#include "platform/os/console_log.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene.h"

namespace engine {

Behaviour::~Behaviour() {
    // The anchor is shared and may outlive the behaviour; clearing its pointer shows the remaining
    // holders that the behaviour is gone.
    anchor_->behaviour = nullptr;
}

Scene& Behaviour::scene() const {
    return owner_->scene();
}

Platform& Behaviour::platform() const {
    return owner_->scene().platform();
}

const FrameTime& Behaviour::time() const {
    return owner_->scene().time();
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The new flag is already stored, so here it is only remembered and no hook is run. The owner
    // is tested first because scene() dereferences it.
    if (owner_ == nullptr || scene().lifecycleHeld() || !owner_->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        scene().enableBehaviour(*this);
    } else {
        scene().disableBehaviour(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->activeInHierarchy();
}

const OperationTable& Behaviour::operations() const {
    // One empty table serves every type without an override, so there call() logs an error and
    // returns false for any name.
    static const OperationTable none;
    return none;
}

bool Behaviour::call(std::string_view operation, const Argument& argument) {
    const OperationTable::Call* found = operations().find(operation);
    if (found == nullptr) {
        platform().log->error("No operation '" + std::string(operation) + "' on object '" + owner_->name() +
                              "'");
        return false;
    }
    (*found)(*this, argument);
    return true;
}

RoutineId Behaviour::startRoutine(Routine routine) {
    // On an inactive object the routine is dropped and the caller gets 0 as its id.
    if (!owner_->activeInHierarchy()) {
        platform().log->warning(
            fmt::format("A routine cannot start on the inactive object '{}'", owner_->name()));
        return 0;
    }
    return scene().scheduler().start(*this, std::move(routine), scene().time());
}

void Behaviour::stopRoutine(RoutineId id) {
    scene().scheduler().stop(id);
}

void Behaviour::stopAllRoutines() {
    scene().scheduler().stopAll(*this);
}

void Behaviour::invoke(std::string operation, double seconds) {
    scene().scheduler().invoke(*this, std::move(operation), seconds, scene().time());
}

void Behaviour::cancelInvoke(std::string_view operation) {
    scene().scheduler().cancelInvoke(*this, operation);
}

bool Behaviour::isInvoking(std::string_view operation) const {
    return scene().scheduler().isInvoking(*this, operation);
}

bool Binding::invoke() const {
    Behaviour* behaviour = target.get();
    // An empty binding fails silently, whereas an unknown name goes on to call() and is logged.
    if (behaviour == nullptr || operation.empty()) {
        return false;
    }
    return behaviour->call(operation, argument);
}

void Binding::visitRefs(RefVisitor& visitor) {
    visitor(target);
    // get_if gives null when the argument is a string, a bool or unset, as those hold no reference
    // to visit.
    if (auto* object = std::get_if<Ref<SceneObject>>(&argument)) {
        visitor(*object);
    }
}

}  // namespace engine
