#pragma once

#include "platform/scene/behaviour.h"

namespace tiffinora {

// On the cross-promotion banner canvas: keeps the canvas across scene loads (a later copy
// gives way) and passes a tap on the banner to the hub.
class QVCrossPromoBannerCanvasScript : public engine::Cloneable<QVCrossPromoBannerCanvasScript> {
  public:
    void BannerClicked();

    void onCreate() override;
    const engine::OperationTable& operations() const override;
};

}  // namespace tiffinora
