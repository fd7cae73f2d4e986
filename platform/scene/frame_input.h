#pragma once

#include <vector>

#include "platform/scene/math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

// One finger or mouse event in design coordinates (720 x 1280, y up, origin at the centre).
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;
    int pointerId = 0;
};

// A turn of the mouse wheel over a design-screen point, in notches: y > 0 away from the
// user (up), x > 0 to the right.
struct WheelEvent {
    Vec2 position;
    Vec2 notches;
};

// What the driver hands to one frame.
struct FrameInput {
    double deltaSeconds = 1.0 / 60.0;
    bool backKeyDown = false;
    std::vector<PointerEvent> pointer;
    std::vector<WheelEvent> wheel;
};

}  // namespace engine
