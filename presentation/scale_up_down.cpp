/*
 * Keeps a two-step cycle going without per-frame code. A request gives the scale animation a
 * target and the name of the operation to call at the end, and that operation makes the opposite
 * request. The latest request stays in ht, which tells onDisable whether the running animation is
 * its own.
 */
#include "presentation/scale_up_down.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/scale_animation.h"

namespace tiffinora {

namespace {
// A whole pulse takes two of these, 1 second.
constexpr double kHalfPulseSeconds = 0.5;
}  // namespace

void ScaleUpDown::onEnable() {
    ht.reset();
    ToBig();
}

void ScaleUpDown::onDisable() {
    engine::ScaleAnimation* animation = object().getComponent<engine::ScaleAnimation>();
    // The completion name marks the animation as this component's; one with another name is left
    // running.
    if (animation != nullptr && ht && animation->onComplete.operation == ht->oncomplete) {
        animation->stop();
    }
}

void ScaleUpDown::request(engine::Vec3 scale, std::string completion) {
    ht = ScaleRequest{scale, kHalfPulseSeconds, engine::Easing::Linear, std::move(completion)};
    engine::ScaleAnimation::scaleTo(object(), ht->scale, ht->time, ht->easetype, ht->oncomplete);
}

void ScaleUpDown::ToBig() {
    request(bigScale, "ToBigDone");
}

void ScaleUpDown::ToNormal() {
    request(normalScale, "ToNormalDone");
}

void ScaleUpDown::ToBigDone() {
    ToNormal();
}

void ScaleUpDown::ToNormalDone() {
    ToBig();
}

const engine::OperationTable& ScaleUpDown::operations() const {
    // The names passed to request() must match entries here, since the next half is called by
    // name.
    static const engine::OperationTable table = engine::OperationTable()
                                                    .add("ToBig", &ScaleUpDown::ToBig)
                                                    .add("ToNormal", &ScaleUpDown::ToNormal)
                                                    .add("ToBigDone", &ScaleUpDown::ToBigDone)
                                                    .add("ToNormalDone", &ScaleUpDown::ToNormalDone);
    return table;
}

}  // namespace tiffinora
