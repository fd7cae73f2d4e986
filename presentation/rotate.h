#pragma once

#include "platform/scene/behaviour.h"

namespace tiffinora {

// Spins its object about its own z axis at `speed` degrees per second of game time, so it
// stands still while the game is paused.
class Rotate : public engine::Cloneable<Rotate> {
  public:
    float speed = 0;

    void onUpdate() override;
    bool isBusy() const override;
};

}  // namespace tiffinora
