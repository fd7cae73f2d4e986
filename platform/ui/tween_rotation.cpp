/*
 * Blends the angles before building the quaternion: 0 to 360 about z stands at 180 when `t` is
 * 0.5.
 */
#include "platform/ui/tween_rotation.h"

#include "platform/scene/scene_object.h"

namespace engine {

void TweenRotation::apply(float t) {
    const Vec3 angles = Vec3::lerp(from, to, t);
    object().transform().setLocalRotation(Quat::euler(angles.x, angles.y, angles.z));
}

}  // namespace engine
