#pragma once

#include "platform/scene/math.h"
#include "platform/ui/tweener.h"

namespace engine {

// Animates its object's local rotation between two sets of Euler angles in degrees; the
// angles are interpolated, so 0 to 360 about z is one full turn.
class TweenRotation : public Cloneable<TweenRotation, Tweener> {
  public:
    Vec3 from;
    Vec3 to;

  protected:
    void apply(float t) override;
};

}  // namespace engine
