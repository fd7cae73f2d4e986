#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

namespace tiffinora {

// A short sideways shake of its object, a "no" a child reads at once: Play() swings the
// object `amplitude` design units to and fro `swings` times in `seconds`, dying away, and
// leaves it where it was.
class Shake : public engine::Cloneable<Shake> {
  public:
    float amplitude = 14;
    float seconds = 0.45f;
    int swings = 4;

    void Play();
    bool isShaking() const { return shaking_; }

    void onUpdate() override;
    bool isBusy() const override;
    void onDisable() override;
    const engine::OperationTable& operations() const override;

  private:
    void stop();

    bool shaking_ = false;
    float elapsed_ = 0;
    engine::Vec3 rest_;
};

}  // namespace tiffinora
