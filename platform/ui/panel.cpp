#include "platform/ui/panel.h"

#include "platform/scene/scene_object.h"

namespace engine {

void Panel::moveContentTo(Vec3 localPosition) {
    Transform& transform = object().transform();
    const Vec3 moved = localPosition - transform.localPosition();
    // The move in the panel's own space, undoing its rotation and scale.
    const Affine ownAxes = Affine::trs({}, transform.localRotation(), transform.localScale());
    const Vec3 ownMove = ownAxes.inverse().applyVector(moved);
    transform.setLocalPosition(localPosition);
    clipOffset = clipOffset - Vec2{ownMove.x, ownMove.y};
}

}  // namespace engine
