#include "platform/ui/scale_animation.h"

#include <algorithm>

#include "platform/scene/frame_time.h"
#include "platform/scene/scene_object.h"

namespace engine {

ScaleAnimation& ScaleAnimation::scaleTo(SceneObject& object, Vec3 target, double seconds, Easing easing,
                                        Binding onComplete) {
    ScaleAnimation* animation = object.getComponent<ScaleAnimation>();
    if (animation == nullptr) {
        animation = &object.addComponent<ScaleAnimation>();
    }
    animation->from = object.transform().localScale();
    animation->to = target;
    animation->duration = seconds;
    animation->easing = easing;
    animation->onComplete = std::move(onComplete);
    animation->elapsed_ = 0;
    animation->setEnabled(true);
    return *animation;
}

ScaleAnimation& ScaleAnimation::scaleTo(SceneObject& object, Vec3 target, double seconds, Easing easing,
                                        std::string operation) {
    return scaleTo(object, target, seconds, easing, Binding{nullptr, std::move(operation), {}});
}

void ScaleAnimation::onUpdate() {
    elapsed_ += time().deltaTime;
    // Summed frame times fall a whisker short of the duration they add up to.
    const bool done = elapsed_ >= duration - 1e-9;
    const float t = done || duration <= 0 ? 1.0f : static_cast<float>(elapsed_ / duration);
    object().transform().setLocalScale(Vec3::lerp(from, to, ease(easing, t)));
    if (done) {
        setEnabled(false);
        complete();
    }
}

void ScaleAnimation::complete() const {
    // Copied: the call may start the next animation on this object, which replaces it.
    const Binding completion = onComplete;
    if (completion.operation.empty()) {
        return;
    }
    if (completion.target) {
        completion.invoke();
        return;
    }
    // Called by name on the object, like a message to all its behaviours: to those that offer
    // it now, even when a call changes the object's behaviours. Mostly one does, and then no
    // list of them is made.
    Ref<Behaviour> first;
    std::size_t offering = 0;
    for (const auto& component : object().components()) {
        if (component->operations().find(completion.operation) != nullptr) {
            if (offering == 0) {
                first = *component;
            }
            ++offering;
        }
    }
    if (offering == 1) {
        first->call(completion.operation, completion.argument);
        return;
    }
    std::vector<Ref<Behaviour>> receivers;
    receivers.reserve(offering);
    for (const auto& component : object().components()) {
        if (component->operations().find(completion.operation) != nullptr) {
            receivers.emplace_back(*component);
        }
    }
    for (const Ref<Behaviour>& receiver : receivers) {
        if (receiver) {
            receiver->call(completion.operation, completion.argument);
        }
    }
}

// Running while enabled, on game time.
bool ScaleAnimation::isBusy() const {
    return time().timeScale != 0;
}

}  // namespace engine
