#pragma once

#include <vector>

#include "platform/scene/frame_input.h"
#include "platform/scene/rect.h"

namespace engine {

class Button;
class Scene;
class SceneObject;

// A button the keyboard focus may go to, as the screen shows it this frame.
struct FocusTarget {
    Button* button = nullptr;
    // Its rectangle's bounding box on the design screen.
    Rect rect;
    // A finger at the middle of its part inside its panels' clips would press it: nothing
    // lies on top there.
    bool reachable = false;
    // Its panels' clips hide it whole (a card on another page of a pager).
    bool clipped = false;
};

// Every interactable, enabled button on an active object, in reading order: top to bottom,
// then left to right, buttons whose middles lie closer in height than half the lower one's
// height counting as one row.
std::vector<FocusTarget> focusTargets(const Scene& scene);

// Whether a finger at the middle of the visible part of `button` would press it.
bool isReachable(const Scene& scene, const Button& button);

// The candidate the focus goes to from `from` when `direction` is pressed, of those whose
// middle lies beyond `from`'s edge that way: the
// nearest edge to edge of those in line with `from` (overlapping it across the direction),
// else of all, a gap across the direction counting twice. Null when there is none, or when
// `direction` is not one.
const FocusTarget* nearestInDirection(const Rect& from, NavigationKey direction,
                                      const std::vector<const FocusTarget*>& candidates);

// Whether `object` is `ancestor` or lies below it.
bool isAtOrBelow(const SceneObject& object, const SceneObject& ancestor);

}  // namespace engine
