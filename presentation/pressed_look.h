#pragma once

#include <vector>
#include "platform/scene/behaviour.h"

#include "platform/scene/math.h"
#include "platform/ui/color.h"
#include "platform/ui/press_listener.h"

namespace tiffinora {

// The look of a button held down: while a finger presses the button on this object, the
// object shrinks to `pressedScale` of its size and its widgets darken to `pressedShade`, so
// a child sees the card or button give under the finger.
class PressedLook : public engine::Cloneable<PressedLook>, public engine::PressListener {
  public:
    float pressedScale = 0.9f;
    float pressedShade = 0.8f;

    bool isPressedLook() const { return pressed_; }

    void onPress(bool pressed) override;
    void onDisable() override;

  private:
    bool pressed_ = false;
    engine::Vec3 restScale_;
    std::vector<engine::Color> restColours_;
};

}  // namespace tiffinora
