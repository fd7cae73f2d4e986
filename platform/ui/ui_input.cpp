/*
 * Follows each finger from down to up and decides whether it taps, scrolls, or drags something. A
 * finger going down records a Press, moves look it up by pointer id and settle what kind of
 * gesture it is, and the release removes it and may click. A move that has no Press counts as
 * hovering. The last click is kept across presses, so that a second tap landing on something new
 * can be dropped.
 */
#include "platform/ui/ui_input.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/press_listener.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/touch_target.h"

namespace engine {

namespace {
float distance(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// Only the first DragSource on the button's object is used. It is looked up anew at every step of
// the drag, so null has to be expected each time.
DragSource* dragSourceOf(const Button* button) {
    if (button == nullptr) {
        return nullptr;
    }
    const std::vector<DragSource*> sources = button->object().getComponents<DragSource>();
    return sources.empty() ? nullptr : sources.front();
}
}  // namespace

void UiInput::install(Scene& scene) {
    // A click of another scene guards nothing here.
    lastClick_ = {};
    scene.setInputHandler([this](Scene& s, const FrameInput& input) { handle(s, input); });
}

void UiInput::handle(Scene& scene, const FrameInput& input) {
    // Pointer events go before keys, so a finger going down hides the keyboard focus before the
    // same frame's keys reach it.
    for (const PointerEvent& event : input.pointer) {
        handle(scene, event);
    }
    for (const WheelEvent& event : input.wheel) {
        handle(scene, event);
    }
    if (input.keys.empty()) {
        return;
    }
    if (KeyboardFocus* focus = scene.findObjectOfType<KeyboardFocus>()) {
        for (const KeyEvent& key : input.keys) {
            focus->handle(key);
        }
    }
}

void UiInput::handle(Scene& scene, const WheelEvent& event) {
    if (ScrollView* scroll = findTouchTarget(scene, event.position).scrollView) {
        // The sign turns notches into a scroll offset: one notch up (y = 1) with a wheelStep of 60
        // scrolls by -60.
        scroll->scrollBy({-event.notches.x * wheelStep, -event.notches.y * wheelStep});
    }
}

void UiInput::handle(Scene& scene, const PointerEvent& event) {
    switch (event.phase) {
        case PointerPhase::Down:
            pointerDown(scene, event);
            break;
        case PointerPhase::Move:
            pointerMove(scene, event);
            break;
        case PointerPhase::Up:
            pointerUp(scene, event);
            break;
    }
}

// The result points into presses_, so it holds only until a press is added or removed.
UiInput::Press* UiInput::findPress(int pointerId) {
    const auto it = std::find_if(presses_.begin(), presses_.end(),
                                 [&](const Press& p) { return p.pointerId == pointerId; });
    return it == presses_.end() ? nullptr : &*it;
}

void UiInput::pointerDown(Scene& scene, const PointerEvent& event) {
    if (KeyboardFocus* focus = scene.findObjectOfType<KeyboardFocus>()) {
        focus->hide();
    }
    if (findPress(event.pointerId) != nullptr) {
        // A lost release: end the old press first.
        pointerUp(scene, {PointerPhase::Up, event.position, event.pointerId});
    }
    const TouchTarget hit = findTouchTarget(scene, event.position);
    // A guarded finger leaves no Press behind: its moves merely hover and its release does
    // nothing.
    if (guardedByLastClick(scene, event.position, hit.button)) {
        return;
    }
    Press press;
    press.pointerId = event.pointerId;
    press.button = hit.button;
    press.scrollView = hit.scrollView;
    press.start = event.position;
    press.last = event.position;
    // Settled once, when the finger goes down, and holds for the whole press.
    press.movesObject = hit.button != nullptr && !hit.button->object().getComponents<DragListener>().empty();
    presses_.push_back(press);
    if (hit.button != nullptr) {
        hit.button->setPressed(true);
    }
}

void UiInput::pointerMove(Scene& scene, const PointerEvent& event) {
    Press* press = findPress(event.pointerId);
    if (press == nullptr) {
        hover(scene, event.position);
        return;
    }
    const Vec2 delta = event.position - press->last;
    press->last = event.position;
    if (press->movesObject) {
        if (Button* button = press->button.get()) {
            // Once set it stays set, so a finger that returns to where it started still does not
            // click. The listeners get every delta, even those below the threshold.
            press->moved = press->moved || distance(event.position, press->start) > dragThreshold;
            for (DragListener* listener : button->object().getComponents<DragListener>()) {
                listener->onDrag(delta);
            }
        }
        return;
    }
    if (press->lifted) {
        if (DragSource* source = dragSourceOf(press->button.get())) {
            source->onDragTo(event.position);
        }
        return;
    }
    if (!press->moved) {
        // Measured from the starting point, not from the last move: with a threshold of 12, a
        // finger at (8, 8) from its start (about 11.3) still taps, one at (9, 9) (about 12.7)
        // drags.
        if (distance(event.position, press->start) <= dragThreshold) {
            return;
        }
        // Set before the source is asked, so beginsDrag() gets one chance per press; if it
        // declines, the press scrolls from then on.
        press->moved = true;
        DragSource* source = dragSourceOf(press->button.get());
        if (source != nullptr && source->beginsDrag(event.position - press->start)) {
            press->lifted = true;
            // The press keeps its button although it no longer shows as pressed, because later
            // moves and the release find the DragSource through it.
            press->button->setPressed(false);
            source->onBeginDrag(press->start);
            source->onDragTo(event.position);
            return;
        }
        if (Button* button = press->button.get()) {
            // Without its button, the press can neither click on release nor send a second
            // setPressed(false).
            press->button = nullptr;
            button->setPressed(false);
        }
        if (ScrollView* scroll = press->scrollView.get()) {
            scroll->beginDrag();
            // The content catches up with the whole way the finger went.
            scroll->drag(event.position - press->start);
        }
        return;
    }
    if (ScrollView* scroll = press->scrollView.get()) {
        scroll->drag(delta);
    }
}

void UiInput::pointerUp(Scene& scene, const PointerEvent& event) {
    Press* found = findPress(event.pointerId);
    if (found == nullptr) {
        return;
    }
    // A copy, taken because the erase below invalidates `found`. The press is gone from the list
    // before any callback runs.
    const Press press = *found;
    std::erase_if(presses_, [&](const Press& p) { return p.pointerId == event.pointerId; });
    if (press.lifted) {
        if (DragSource* source = dragSourceOf(press.button.get())) {
            source->onEndDrag(event.position);
        }
        return;
    }
    // Matches the beginDrag() in pointerMove: a press that never passed the threshold, or that
    // moves its object, has not begun a scroll drag.
    if (ScrollView* scroll = press.scrollView.get(); scroll != nullptr && press.moved && !press.movesObject) {
        scroll->endDrag();
    }
    Button* button = press.button.get();
    if (button == nullptr) {
        return;
    }
    // Listeners hear of the release here and may change the scene, so the button is read through
    // its Ref again and the hit test repeated before the click.
    button->setPressed(false);
    // Still there and still under the finger: that is a tap.
    if (press.button && !press.moved && findTouchTarget(scene, event.position).button == press.button.get()) {
        // Recorded before click() runs, with the time and place the guard will compare against.
        lastClick_ = Click{press.button, event.position, scene.time().time, true};
        press.button->click();
    }
}

bool UiInput::guardedByLastClick(Scene& scene, Vec2 point, const Button* now) const {
    // With a guard of 0.25 s and a click at 10.0, a finger down at 10.2 on another button nearby
    // is dropped, and one at 10.3 is taken. A negative difference, as when the clock has started
    // over, guards nothing.
    const double since = scene.time().time - lastClick_.time;
    return lastClick_.made && since >= 0 && since < repeatGuardSeconds &&
           distance(point, lastClick_.point) <= dragThreshold && now != lastClick_.button.get();
}

void UiInput::hover(Scene& scene, Vec2 point) {
    Button* now = findTouchTarget(scene, point).button;
    // Staying on the same button changes nothing, so setHovered() is called only on entering and
    // leaving.
    if (now == hovered_.get()) {
        return;
    }
    if (Button* before = hovered_.get()) {
        before->setHovered(false);
    }
    hovered_ = now;
    if (now != nullptr) {
        now->setHovered(true);
    }
}

}  // namespace engine
