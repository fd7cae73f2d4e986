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

// What the driver hands to one frame.
struct FrameInput {
    double deltaSeconds = 1.0 / 60.0;
    bool backKeyDown = false;
    std::vector<PointerEvent> pointer;
};

}  // namespace engine
