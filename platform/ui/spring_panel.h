#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

namespace engine {

class SceneObject;

// Moves its object to a local position with a spring: every frame the object covers the
// part 1 - e^(-strength * dt) of the remaining way, in real time (it moves while game
// time stands still), and it stops exactly on the target. When the object carries a Panel
// the clipped region stays where it is while the content moves.
class SpringPanel : public Cloneable<SpringPanel> {
  public:
    Vec3 target;
    float strength = 10;

    // Starts (or redirects) the spring move of `panelObject` to `target`.
    static SpringPanel& begin(SceneObject& panelObject, Vec3 target, float strength);

    void onUpdate() override;

  private:
    void moveTo(Vec3 position);
};

}  // namespace engine
