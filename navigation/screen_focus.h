#pragma once

#include <optional>

#include "platform/scene/rect.h"

namespace engine {
class Behaviour;
class SceneObject;
}  // namespace engine

namespace tiffinora {

// Where the keyboard's focus goes as the screens change: a screen puts it on its main action as
// it shows (Play, the first unlocked shape, the first colour, the first card), and a tap that
// changes the view keeps it where the child was (the next "next", near the food taken out).
// Each does nothing without a KeyboardFocus in the scene of `caller`.

// The focus on the button of `buttonObject`; nothing when it is null or carries no button.
void focusOn(const engine::Behaviour& caller, engine::SceneObject* buttonObject);
// The focus on the reachable button whose middle lies nearest the middle of `where` (a design
// screen rectangle).
void focusNearest(const engine::Behaviour& caller, const engine::Rect& where);
// The design screen rectangle of the widget on `object`, if it has one.
std::optional<engine::Rect> screenRectOf(const engine::SceneObject& object);

}  // namespace tiffinora
