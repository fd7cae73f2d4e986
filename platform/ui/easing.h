#pragma once

namespace engine {

// The curves that tweens and the value animation run along: each maps progress 0..1 to
// 0..1 (the "back" and "bounce" ones pass the ends on their way).
enum class Easing {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInOutSine,
    EaseOutBack,
    EaseOutBounce,
};

float ease(Easing curve, float t);

}  // namespace engine
