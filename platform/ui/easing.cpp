/*
 * Evaluates each curve as a formula of `t`, without state or clamping: progress outside 0..1 is
 * not brought back into range.
 */
#include "platform/ui/easing.h"

#include <cmath>
#include <numbers>

namespace engine {

float ease(Easing curve, float t) {
    switch (curve) {
        case Easing::Linear:
            return t;
        case Easing::EaseInQuad:
            return t * t;
        case Easing::EaseOutQuad:
            return t * (2 - t);
        case Easing::EaseInOutQuad:
            // The halves meet at 0.5, where both formulas give 0.5.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Easing::EaseInOutSine:
            return 0.5f * (1 - std::cos(std::numbers::pi_v<float> * t));
        case Easing::EaseOutBack: {
            constexpr float kOvershoot = 1.70158f;
            const float u = t - 1;
            // At t = 0.5, u is -0.5 and the result about 1.088, already past the end; at t = 1 it
            // is back to 1.
            return 1 + u * u * ((kOvershoot + 1) * u + kOvershoot);
        }
        case Easing::EaseOutBounce: {
            // kN is kD squared, which makes the arcs meet at 1: at t = 2 / kD, u is 0.5 / kD and
            // the value 0.25 + 0.75.
            constexpr float kN = 7.5625f;
            constexpr float kD = 2.75f;
            if (t < 1 / kD) {
                return kN * t * t;
            }
            if (t < 2 / kD) {
                const float u = t - 1.5f / kD;
                return kN * u * u + 0.75f;
            }
            if (t < 2.5f / kD) {
                const float u = t - 2.25f / kD;
                return kN * u * u + 0.9375f;
            }
            const float u = t - 2.625f / kD;
            return kN * u * u + 0.984375f;
        }
    }
    return t;
}

}  // namespace engine
