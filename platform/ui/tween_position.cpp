/*
 * Overwrites the whole local position with the blend at the eased progress.
 */
#include "platform/ui/tween_position.h"

#include "platform/scene/scene_object.h"

namespace engine {

void TweenPosition::apply(float t) {
    object().transform().setLocalPosition(Vec3::lerp(from, to, t));
}

}  // namespace engine
