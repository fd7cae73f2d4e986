/*
 * Moves a tween's progress on by each frame's time and hands the eased value to apply(). An update
 * first uses up the delay, then steps the factor in the current direction, then lets the style
 * decide what happens at the ends. Every change of the factor goes through sample(), which clamps
 * it to 0..1 before easing.
 */
#include "platform/ui/tweener.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/frame_time.h"
#include "platform/scene/ref_visitor.h"

namespace engine {

void Tweener::resetToBeginning() {
    delayStarted_ = false;
    sample(forward_ ? 0.0f : 1.0f);
}

// Leaves the factor and the delay state alone: a delay already waited out is not waited again
// until resetToBeginning().
void Tweener::play(bool forward) {
    forward_ = forward;
    setEnabled(true);
}

void Tweener::sample(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    apply(ease(curve, factor_));
}

void Tweener::onUpdate() {
    const FrameTime& time = Behaviour::time();
    double dt = ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    if (!delayStarted_) {
        delayStarted_ = true;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) {
            return;
        }
        // The time left over from the delay goes into the animation: with 0.01 s to wait and a
        // frame of 0.016 s, the tween moves on by 0.006 s.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    const float step = duration > 0 ? static_cast<float>(dt / duration) : 1.0f;
    float next = factor_ + (forward_ ? step : -step);
    switch (style) {
        case Style::Once:
            // A whisker of rounding from summing frame times must not leave a frame over.
            if (forward_ ? next >= 1.0f - 1e-5f : next <= 1e-5f) {
                sample(forward_ ? 1.0f : 0.0f);
                // Disabled before the bindings run, so that one of them can start the tween again
                // and have it stay enabled.
                setEnabled(false);
                // A copy, because a binding may change onFinished while the loop runs.
                const std::vector<Binding> finished = onFinished;
                for (const Binding& binding : finished) {
                    binding.invoke();
                }
                return;
            }
            break;
        case Style::Loop:
            // Wraps both ways: 1.25 becomes 0.25, and -0.25 played backwards becomes 0.75.
            next -= std::floor(next);
            break;
        case Style::PingPong:
            // Reflects the overshoot and turns round: 1.2 becomes 0.8, now playing backwards.
            if (next > 1.0f) {
                next = 2.0f - next;
                forward_ = false;
            } else if (next < 0.0f) {
                next = -next;
                forward_ = true;
            }
            break;
    }
    sample(next);
}

void Tweener::visitRefs(RefVisitor& visitor) {
    for (Binding& binding : onFinished) {
        binding.visitRefs(visitor);
    }
}

// Playing while enabled; a tween on game time stands still while the time scale is 0.
bool Tweener::isBusy() const {
    return ignoreTimeScale || time().timeScale != 0;
}

}  // namespace engine
