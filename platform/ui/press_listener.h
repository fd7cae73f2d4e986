#pragma once

#include "platform/scene/math.h"

namespace engine {

// Implemented by behaviours that want to know when a button on their object is pressed
// and released: onPress(true) when a finger goes down on it, onPress(false) when the press
// ends (released, or cancelled because the finger started dragging).
class PressListener {
  public:
    virtual ~PressListener() = default;
    virtual void onPress(bool pressed) = 0;
};

// Implemented by behaviours that move with the finger (a dragged tool): while a button on
// their object is pressed, every finger move is delivered here, in design units, and the
// press is not cancelled by dragging.
class DragListener {
  public:
    virtual ~DragListener() = default;
    virtual void onDrag(Vec2 designDelta) = 0;
};

}  // namespace engine
