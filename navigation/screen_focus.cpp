/*
 * Moves the keyboard's focus to a button, either one the caller names or the reachable one nearest
 * a rectangle. Both ways look up the scene's KeyboardFocus anew on each call and leave the focus
 * where it is when there is none or no button fits. A rectangle for the nearest search can come
 * from screenRectOf.
 */
#include "navigation/screen_focus.h"

#include <limits>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigation.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/widget.h"

namespace tiffinora {

namespace {

engine::KeyboardFocus* keyboardFocusOf(const engine::Behaviour& caller) {
    return caller.scene().findObjectOfType<engine::KeyboardFocus>();
}

engine::Vec2 middleOf(const engine::Rect& rect) {
    return {(rect.xMin + rect.xMax) / 2, (rect.yMin + rect.yMax) / 2};
}

}  // namespace

void focusOn(const engine::Behaviour& caller, engine::SceneObject* buttonObject) {
    engine::Button* button = buttonObject != nullptr ? buttonObject->getComponent<engine::Button>() : nullptr;
    engine::KeyboardFocus* focus = keyboardFocusOf(caller);
    if (button != nullptr && focus != nullptr) {
        focus->focusOn(*button);
    }
}

void focusNearest(const engine::Behaviour& caller, const engine::Rect& where) {
    engine::KeyboardFocus* focus = keyboardFocusOf(caller);
    if (focus == nullptr) {
        return;
    }
    const engine::Vec2 from = middleOf(where);
    engine::Button* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const engine::FocusTarget& target : engine::focusTargets(caller.scene())) {
        if (!target.reachable) {
            continue;
        }
        // The squared distance orders the buttons just as the real one would, without a square
        // root: an offset of 3 and 4 counts as 25.
        const engine::Vec2 d = middleOf(target.rect) - from;
        const float distance = d.x * d.x + d.y * d.y;
        // Strictly less, so of two equally near buttons the one listed first wins.
        if (distance < best) {
            best = distance;
            nearest = target.button;
        }
    }
    if (nearest != nullptr) {
        focus->focusOn(*nearest);
    }
}

std::optional<engine::Rect> screenRectOf(const engine::SceneObject& object) {
    if (const auto* widget = object.getComponent<engine::Widget>()) {
        return widget->screenRect();
    }
    return std::nullopt;
}

}  // namespace tiffinora
