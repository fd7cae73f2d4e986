#pragma once

#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace engine {
class TweenAlpha;
class TweenPosition;
class TweenRotation;
class TweenScale;
}  // namespace engine

namespace tiffinora {

// Restarts the listed tweens from their start whenever its object is enabled (a panel shown
// again replays its entrance): scale, then position, rotation and alpha tweens, each in list
// order, each put back to its start value and played forwards. Entries left empty, or whose
// tween is gone, are passed over.
class QVResetAndPlayComponents : public engine::Cloneable<QVResetAndPlayComponents> {
  public:
    std::vector<engine::Ref<engine::TweenScale>> tweenScaleComponents;
    std::vector<engine::Ref<engine::TweenPosition>> tweenPositionComponents;
    std::vector<engine::Ref<engine::TweenRotation>> tweenRotationComponents;
    std::vector<engine::Ref<engine::TweenAlpha>> tweenAlphaComponents;

    void onEnable() override;
    void visitRefs(engine::RefVisitor& visitor) override;
};

}  // namespace tiffinora
