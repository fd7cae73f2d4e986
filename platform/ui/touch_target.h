#pragma once

#include <optional>

#include "platform/scene/math.h"

namespace engine {

class Button;
class Scene;
class SceneObject;
class ScrollView;

// What a finger at a design-screen point touches.
struct TouchTarget {
    // The topmost interactable button there, or null when nothing or a shield lies on top.
    Button* button = nullptr;
    // The object that takes the touch: the button's, or the shielding widget's. Only read:
    // the touch acts through the button and the scroll view.
    const SceneObject* object = nullptr;
    // The scroll view a drag from there moves: the one around what was touched or, when
    // nothing was, the topmost one whose clipped region holds the point.
    ScrollView* scrollView = nullptr;
};

// Respects drawing order (depth, then child order) and clipping: a button outside the
// clipped region of its panel cannot be touched. Non-interactable and disabled buttons let
// the touch through; widgets with raycastTarget stop it (a panel over its clipped region).
TouchTarget findTouchTarget(const Scene& scene, Vec2 point);

// The centre of an object's first widget on the design screen (its position without one).
Vec2 designCentreOf(const SceneObject& object);

}  // namespace engine
