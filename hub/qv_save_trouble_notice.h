#pragma once

#include "platform/scene/behaviour.h"

namespace tiffinora {

// Tells the grown-up, once, through the hub's message pop-up, when the disk is too full for
// the game to keep its progress: the preferences store keeps trying every frame, and the
// console has its one line, but nobody playing reads the console. Told again only after
// saving worked in between.
class QVSaveTroubleNotice : public engine::Cloneable<QVSaveTroubleNotice> {
  public:
    void onUpdate() override;
    // Only while there is something to tell: a resting window is not kept awake.
    bool isBusy() const override;

  private:
    bool told_ = false;
};

}  // namespace tiffinora
