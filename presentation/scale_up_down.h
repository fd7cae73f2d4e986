#pragma once

#include <optional>
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"
#include "platform/ui/easing.h"

namespace tiffinora {

// Pulses its object's scale endlessly through the value animation: to `bigScale` in half a
// second, back to `normalScale` in the next half, started afresh whenever it is enabled. Each
// half's end calls the next half by name ("ToBigDone", "ToNormalDone").
class ScaleUpDown : public engine::Cloneable<ScaleUpDown> {
  public:
    // One request to the value animation.
    struct ScaleRequest {
        engine::Vec3 scale;
        double time = 0;
        engine::Easing easetype = engine::Easing::Linear;
        std::string oncomplete;
    };

    // With the defaults the first half shrinks the object a little and the second brings it back.
    engine::Vec3 bigScale{0.9f, 0.9f, 0.9f};
    engine::Vec3 normalScale{1, 1, 1};
    // The request running now; empty between enabling and the first request.
    std::optional<ScaleRequest> ht;

    void ToBig();
    void ToNormal();
    void ToBigDone();
    void ToNormalDone();

    void onEnable() override;
    // A disabled pulse stops where it is, rather than going on through its completion calls.
    void onDisable() override;
    const engine::OperationTable& operations() const override;

  private:
    void request(engine::Vec3 scale, std::string completion);
};

}  // namespace tiffinora
