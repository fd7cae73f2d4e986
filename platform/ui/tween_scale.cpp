/*
 * Overwrites all three local scale factors with the blend at `t`.
 */
#include "platform/ui/tween_scale.h"

#include "platform/scene/scene_object.h"

namespace engine {

void TweenScale::apply(float t) {
    object().transform().setLocalScale(Vec3::lerp(from, to, t));
}

}  // namespace engine
