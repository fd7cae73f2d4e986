#pragma once

#include "platform/scene/math.h"
#include "platform/ui/tweener.h"

namespace engine {

// Animates its object's local position.
class TweenPosition : public Cloneable<TweenPosition, Tweener> {
  public:
    Vec3 from;
    Vec3 to;

  protected:
    void apply(float t) override;
};

}  // namespace engine
