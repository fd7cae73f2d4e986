#pragma once

#include "platform/ui/tweener.h"

namespace engine {

// Animates the alpha of the first widget on its object (which fades what lies below it too).
class TweenAlpha : public Cloneable<TweenAlpha, Tweener> {
  public:
    float from = 1;
    float to = 1;

  protected:
    void apply(float t) override;
};

}  // namespace engine
