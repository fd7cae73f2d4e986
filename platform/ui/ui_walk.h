#pragma once

#include <optional>

#include "platform/scene/function_ref.h"
#include "platform/scene/math.h"
#include "platform/scene/rect.h"

namespace engine {

class Scene;
class SceneObject;

// An object as the UI sees it during one walk of the hierarchy.
struct UiNode {
    const SceneObject* object = nullptr;
    // From the object's own space to the design screen (the scene's camera applied).
    Affine screen;
    // The product of the alphas of the object's widgets and of all its ancestors'.
    float alpha = 1;
    // The intersection of the clipping panels on the object and above it, if any.
    std::optional<Rect> clip;
};

// Visits the objects active in the hierarchy in drawing order, back to front: roots in
// order, each object before its children, siblings by their widget depth and, at equal
// depth, in child order. Drawing and hit testing both walk this way, so what is drawn on
// top is what a finger touches. The walk allocates nothing.
void walkUi(const Scene& scene, FunctionRef<void(const UiNode&)> visit);

// From an object's own space to the design screen.
Affine screenTransform(const SceneObject& object);

}  // namespace engine
