/*
 * Turns navigation keys into a focus that moves between buttons, presses and clicks them, and is
 * drawn as an outline. handle is the entry for keys; it and the late update both run
 * keepReachable, which repairs the focus when the scene has changed under it. A press is kept in
 * held_ from key down to key up, and whatever moves or hides the focus in between lets go of it
 * without a click. Hiding keeps focus_, so the next key can show the outline where it was.
 */
#include "platform/ui/keyboard_focus.h"

#include <algorithm>
#include <vector>

#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigation.h"
#include "platform/ui/press_listener.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_walk.h"

namespace engine {

namespace {

bool canBeFocused(const Button& button) {
    return button.enabled() && button.interactable && button.object().activeInHierarchy();
}

}  // namespace

Button* KeyboardFocus::focused() const {
    return shown_ ? focus_.get() : nullptr;
}

void KeyboardFocus::handle(const KeyEvent& event) {
    if (!shown_) {
        // The key that shows the outline is used up by that; a key coming up while hidden does
        // nothing.
        if (event.down) {
            shown_ = true;
            keepReachable();
        }
        return;
    }
    if (event.key == NavigationKey::Press) {
        if (!event.down) {
            release(true);
            return;
        }
        // Lets go of a button still held, so that a second key down without a key up leaves none
        // pressed. The focus is then checked anew, since the scene may have changed after the last
        // late update.
        release(false);
        keepReachable();
        if (Button* button = focus_.get()) {
            held_ = button;
            button->setPressed(true);
        }
        return;
    }
    if (event.down) {
        // An arrow cancels the press: Press down, an arrow, Press up clicks nothing, as nothing is
        // held by then.
        release(false);
        move(event.key);
    }
}

void KeyboardFocus::focusOn(Button& button) {
    release(false);
    focus_ = &button;
    // Forgets the older places too, or keepReachable could take the focus back to a button covered
    // earlier.
    covered_ = nullptr;
    scrolledTo_ = nullptr;
}

void KeyboardFocus::hide() {
    release(false);
    shown_ = false;
}

void KeyboardFocus::release(bool click) {
    Button* button = held_.get();
    // Cleared before any call out: setPressed and click run other code, and if that calls focusOn
    // or hide, the release in there must find nothing held.
    held_ = nullptr;
    if (button == nullptr) {
        return;
    }
    button->setPressed(false);
    // Checked after setPressed, whose listeners may have moved the focus or disabled the button.
    if (click && button == focus_.get() && canBeFocused(*button)) {
        button->click();
    }
}

void KeyboardFocus::move(NavigationKey direction) {
    keepReachable();
    Button* from = focus_.get();
    if (from == nullptr) {
        return;
    }
    const std::vector<FocusTarget> targets = focusTargets(scene());
    const auto own =
        std::find_if(targets.begin(), targets.end(), [&](const FocusTarget& t) { return t.button == from; });
    if (own == targets.end()) {
        return;
    }
    const Rect start = own->rect;
    // Inside a scroll view its content comes first, hidden parts included.
    if (const ScrollView* scroll = ScrollView::findInParents(from->object())) {
        std::vector<const FocusTarget*> content;
        for (const FocusTarget& t : targets) {
            // A button that is neither reachable nor clipped has something lying over it, so it is
            // left out.
            if (t.button != from && isAtOrBelow(t.button->object(), scroll->object()) &&
                (t.reachable || t.clipped)) {
                content.push_back(&t);
            }
        }
        if (const FocusTarget* next = nearestInDirection(start, direction, content)) {
            if (next->reachable) {
                focus_ = next->button;
                return;
            }
            // The focus moves only when a scroller took the request; otherwise the search goes on
            // among the reachable buttons.
            if (bringIntoView(*next->button)) {
                focus_ = next->button;
                scrolledTo_ = next->button;
                return;
            }
        }
    }
    std::vector<const FocusTarget*> reachable;
    for (const FocusTarget& t : targets) {
        if (t.button != from && t.reachable) {
            reachable.push_back(&t);
        }
    }
    if (const FocusTarget* next = nearestInDirection(start, direction, reachable)) {
        focus_ = next->button;
    }
}

bool KeyboardFocus::bringIntoView(Button& target) {
    const ScrollView* scroll = ScrollView::findInParents(target.object());
    // Asks the scrollers from the target's parent up to the scroll view's own object, that one
    // included; the first to accept ends the search.
    for (SceneObject* at = target.object().parent(); at != nullptr && scroll != nullptr; at = at->parent()) {
        for (FocusScroller* scroller : at->getComponents<FocusScroller>()) {
            if (scroller->scrollIntoView(target.object())) {
                return true;
            }
        }
        if (at == &scroll->object()) {
            break;
        }
    }
    return false;
}

void KeyboardFocus::keepReachable() {
    Button* focus = focus_.get();
    if (focus != nullptr && isReachable(scene(), *focus)) {
        // The slide is over: from now on the button loses the focus like any other when something
        // covers it.
        if (focus == scrolledTo_.get()) {
            scrolledTo_ = nullptr;
        }
        return;
    }
    if (focus != nullptr && canBeFocused(*focus)) {
        // Sliding into view after a page turn: it stays.
        if (focus == scrolledTo_.get()) {
            return;
        }
        // Remembered only while it could still take the focus, so a button whose panel went away
        // is not. Just one is kept: when a second pop-up covers the focus on the first, that
        // button replaces the earlier one.
        covered_ = focus;
    }
    scrolledTo_ = nullptr;
    if (Button* before = covered_.get();
        before != nullptr && before != focus && isReachable(scene(), *before)) {
        focus_ = before;
        covered_ = nullptr;
        return;
    }
    // With nothing reachable the focus is empty, but covered_ stays, and the next late update
    // tries again.
    focus_ = nullptr;
    for (const FocusTarget& target : focusTargets(scene())) {
        if (target.reachable) {
            focus_ = target.button;
            return;
        }
    }
}

void KeyboardFocus::onLateUpdate() {
    if (shown_) {
        keepReachable();
    }
}

void KeyboardFocus::draw(const UiNode& node, DrawList& out) const {
    const Button* button = focused();
    if (button == nullptr || !canBeFocused(*button)) {
        return;
    }
    // Drawn in the button's own space, so that the outline turns and scales with it.
    UiNode around = node;
    around.screen = screenTransform(button->object());
    // Without the clip the outline shows whole even where the button touches the edge of its
    // panel.
    around.clip.reset();
    const Rect rect = button->localRect();
    const auto ring = [&](float offset, float width, Color colour) {
        const Rect r{rect.xMin - offset, rect.yMin - offset, rect.xMax + offset, rect.yMax + offset};
        // The side bars end where the top and bottom ones begin, so a translucent colour is not
        // laid twice at the corners.
        const Rect bars[4] = {{r.xMin, r.yMax - width, r.xMax, r.yMax},
                              {r.xMin, r.yMin, r.xMax, r.yMin + width},
                              {r.xMin, r.yMin + width, r.xMin + width, r.yMax - width},
                              {r.xMax - width, r.yMin + width, r.xMax, r.yMax - width}};
        for (const Rect& bar : bars) {
            DrawCommand command = rectangleCommand(around, bar);
            command.kind = DrawCommand::Kind::Fill;
            command.color = colour.withAlpha(colour.a * node.alpha);
            command.queue = renderQueue;
            out.add(std::move(command));
        }
    };
    // The shadow goes first, as the outline has the same queue and must lie over it. With the
    // default sizes it covers 5 to 18 units off the button and the outline 8 to 15, which leaves 3
    // on either side.
    ring(margin + thickness + shadowWidth, thickness + 2 * shadowWidth, shadowColor);
    ring(margin + thickness, thickness, color);
}

void KeyboardFocus::visitRefs(RefVisitor& visitor) {
    visitor(focus_)(covered_)(scrolledTo_)(held_);
}

}  // namespace engine
