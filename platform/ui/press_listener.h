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

// Implemented by behaviours that lift something off a button and carry it elsewhere (a food
// card dragged out of its row into the box). When a finger on the button has moved past the
// drag threshold, the input asks `beginsDrag` with the way it went from where it went down;
// on yes the press is cancelled (no click) and the finger's places go here, in design
// coordinates, instead of to the scroll view; on no the scroll view drags as usual.
class DragSource {
  public:
    virtual ~DragSource() = default;
    virtual bool beginsDrag(Vec2 designMove) const = 0;
    virtual void onBeginDrag(Vec2 designPoint) = 0;
    virtual void onDragTo(Vec2 designPoint) = 0;
    virtual void onEndDrag(Vec2 designPoint) = 0;
};

class SceneObject;

// Implemented by behaviours that show a scroll view's content in parts (a pager's pages): the
// keyboard focus moving onto a button of the content that the clip hides asks the behaviours
// between the button and the scroll view to bring it into view, and stays on it while it
// slides in when one says yes.
class FocusScroller {
  public:
    virtual ~FocusScroller() = default;
    virtual bool scrollIntoView(const SceneObject& target) = 0;
};

}  // namespace engine
