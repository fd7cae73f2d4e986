#pragma once

#include <vector>

#include "platform/scene/frame_input.h"
#include "platform/scene/ref.h"

namespace engine {

class Button;
class Scene;
class ScrollView;

// Turns the pointer events of a frame into presses, clicks and drags, in the input stage
// of the frame. A finger going down presses the topmost interactable button under it
// (findTouchTarget); lifting it over the same button clicks it. A finger that moves further than
// `dragThreshold` design units from where it went down starts dragging: that cancels the
// press (the button's PressListeners hear onPress(false), no click) and moves the scroll
// view around the touched point instead, unless a DragSource on the button's object takes
// the drag (it then gets the finger's places and the release). Buttons whose object has a
// DragListener are moved by the finger and keep their press. A mouse moving without a press
// hovers buttons. The wheel scrolls the scroll view under the mouse, `wheelStep` design units
// a notch, the way a finger would drag it (turned up, the content moves down and shows what
// was above). The navigation keys go to the scene's KeyboardFocus, which a finger going down
// hides.
//
// A double tap's second half does not reach what the first half brought up: for
// `repeatGuardSeconds` of game time after a click, a finger going down within `dragThreshold`
// of it is not taken when the button there now is another than the one clicked (the click
// changed the view under the finger: a "next" button replaced by the next one, a shape by the
// colours). Taps elsewhere, and taps again on the same button, are taken at once.
class UiInput {
  public:
    float dragThreshold = 12;
    float wheelStep = 60;
    float repeatGuardSeconds = 0.25f;

    // Makes this the input stage of `scene`. The UiInput must outlive the scene's frames.
    void install(Scene& scene);
    void handle(Scene& scene, const FrameInput& input);
    void handle(Scene& scene, const PointerEvent& event);
    void handle(Scene& scene, const WheelEvent& event);

  private:
    struct Press {
        int pointerId = 0;
        Ref<Button> button;
        Ref<ScrollView> scrollView;
        Vec2 start;
        Vec2 last;
        bool moved = false;
        bool movesObject = false;
        // A DragSource on the button carries the drag.
        bool lifted = false;
    };

    Press* findPress(int pointerId);
    void pointerDown(Scene& scene, const PointerEvent& event);
    void pointerMove(Scene& scene, const PointerEvent& event);
    void pointerUp(Scene& scene, const PointerEvent& event);
    void hover(Scene& scene, Vec2 point);

    // The last click, for the double tap's guard.
    struct Click {
        Ref<Button> button;
        Vec2 point;
        double time = 0;
        bool made = false;
    };
    bool guardedByLastClick(Scene& scene, Vec2 point, const Button* now) const;

    std::vector<Press> presses_;
    Click lastClick_;
    Ref<Button> hovered_;
};

}  // namespace engine
