#pragma once

#include "platform/scene/behaviour.h"

namespace tiffinora {

// On a screen where the promotion may appear: shows it while the screen is enabled and hides
// it again (unless it is consistent) when the screen goes.
class QVCrossPromoPlacement : public engine::Cloneable<QVCrossPromoPlacement> {
  public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace tiffinora
