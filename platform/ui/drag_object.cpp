/*
 * Adds the finger's movement, given in design units, to the object's local position.
 */
#include "platform/ui/drag_object.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/ui_walk.h"

namespace engine {

void DragObject::onDrag(Vec2 designDelta) {
    if (!isActiveAndEnabled()) {
        return;
    }
    Vec3 move{designDelta.x, designDelta.y, 0};
    if (const SceneObject* parent = object().parent()) {
        // Under a parent scaled by 2, a drag of 10 units becomes a local move of 5.
        move = screenTransform(*parent).inverse().applyVector(move);
    }
    Transform& transform = object().transform();
    transform.setLocalPosition(transform.localPosition() + Vec3{move.x, move.y, 0});
}

}  // namespace engine
