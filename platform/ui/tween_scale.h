#pragma once

#include "platform/scene/math.h"
#include "platform/ui/tweener.h"

namespace engine {

// Animates its object's local scale.
class TweenScale : public Cloneable<TweenScale, Tweener> {
  public:
    Vec3 from{1, 1, 1};
    Vec3 to{1, 1, 1};

  protected:
    void apply(float t) override;
};

}  // namespace engine
