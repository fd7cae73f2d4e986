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

// What the keyboard's arrows and Return or Space, and a gamepad's stick, d-pad and A button,
// mean to the UI: move the focus, press the focused control. (Escape and the gamepad's B are
// the back key, `FrameInput::backKeyDown`.)
enum class NavigationKey { Left, Right, Up, Down, Press };

// A navigation key going down or coming up.
struct KeyEvent {
    NavigationKey key = NavigationKey::Press;
    bool down = true;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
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
    std::vector<KeyEvent> keys;
    std::vector<WheelEvent> wheel;
};

}  // namespace engine
