#pragma once

#include "platform/scene/frame_input.h"
#include "platform/scene/ref.h"
#include "platform/ui/color.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/widget.h"

namespace engine {

class Button;

// The focus of the keyboard and the gamepad: one of the buttons a finger could press now,
// shown by an outline drawn above it. The input stage hands it the navigation keys (UiInput).
//
// It shows from the first key after start or after a finger went down; that first key only
// shows it: on the button it was on when that can still be reached, else on the first
// reachable button in reading order (focusTargets). The arrows then move it to the
// nearest reachable button that way (nearestInDirection); inside a scroll view the content's
// own buttons come first, and one its clip hides is brought into view by the content's
// FocusScroller (a pager turns its page). Press going down presses the focused button,
// coming up clicks it, as a finger lifted on it would. Whenever the focused button can no
// longer be reached (its panel went, a pop-up lies over it), the focus goes back to the
// button a pop-up covered once it is uncovered, else to the first reachable one in reading
// order: a modal pop-up that shields the screen keeps the focus among its own buttons.
//
// Put it on a root object of its own with a depth above every screen, so that the outline
// is drawn last; `color` is the outline's, `shadowColor` the border around it.
class KeyboardFocus : public Cloneable<KeyboardFocus, Widget> {
  public:
    // How far the outline stands off the button's rectangle, and its width, in the
    // button's own units.
    float margin = 8;
    float thickness = 7;
    // The width of the border drawn around the outline, on both sides.
    float shadowWidth = 3;
    Color shadowColor{0.16f, 0.10f, 0.06f, 0.9f};
    // Above the queues of the screens.
    int renderQueue = kTransparentQueue + 1000;

    void handle(const KeyEvent& event);
    // Puts the focus on `button`: a screen's main action as it shows, or where the focus goes
    // on after a tap changed the view. Shown or not, the next key finds it there.
    void focusOn(Button& button);
    // A finger or the mouse went down: the outline hides until the next key.
    void hide();
    bool isShown() const { return shown_; }
    // The focused button while the outline shows; null otherwise.
    Button* focused() const;

    void onLateUpdate() override;
    // Its late update follows what others changed (a pop-up over the focus), in the same frame.
    bool isBusy() const override { return false; }
    void draw(const UiNode& node, DrawList& out) const override;
    void visitRefs(RefVisitor& visitor) override;

  private:
    void move(NavigationKey direction);
    void release(bool click);
    // Moves the focus to a reachable button when the focused one is not.
    void keepReachable();
    bool bringIntoView(Button& target);

    bool shown_ = false;
    Ref<Button> focus_;
    // What a pop-up covered, to go back to when it closes.
    Ref<Button> covered_;
    // Brought into view by a page turn: kept while it slides in.
    Ref<Button> scrolledTo_;
    // Pressed by the Press key, until it comes up.
    Ref<Button> held_;
};

}  // namespace engine
