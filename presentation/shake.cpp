/*
 * Swings an object sideways along a fading sine wave in unscaled time, then returns it to the
 * local position saved when the shake began.
 */
#include "presentation/shake.h"

#include <cmath>
#include <numbers>

#include "platform/scene/frame_time.h"
#include "platform/scene/scene_object.h"

namespace tiffinora {

void Shake::Play() {
    // Replaying mid-shake restarts the clock but keeps the first rest position, since the current
    // one is displaced.
    if (!shaking_) {
        rest_ = object().transform().localPosition();
    }
    shaking_ = true;
    elapsed_ = 0;
}

void Shake::onUpdate() {
    if (!shaking_) {
        return;
    }
    elapsed_ += static_cast<float>(time().unscaledDeltaTime);
    if (elapsed_ >= seconds) {
        stop();
        return;
    }
    const float progress = elapsed_ / seconds;
    // With the defaults, progress 1/16 gives sin(90°) = 1 and an offset of 14 * 15/16 = 13.125.
    const float swing = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(swings) * progress);
    object().transform().setLocalPosition(rest_ + engine::Vec3{amplitude * swing * (1.0f - progress), 0, 0});
}

void Shake::onDisable() {
    if (shaking_) {
        stop();
    }
}

void Shake::stop() {
    shaking_ = false;
    object().transform().setLocalPosition(rest_);
}

const engine::OperationTable& Shake::operations() const {
    static const engine::OperationTable table = engine::OperationTable().add("Play", &Shake::Play);
    return table;
}

bool Shake::isBusy() const {
    return shaking_;
}

}  // namespace tiffinora
