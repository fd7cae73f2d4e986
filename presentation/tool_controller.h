#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"
#include "platform/ui/press_listener.h"

namespace tiffinora {

// Brings a dragged tool home. While a button on the object is pressed the tool is left to
// whatever moves it (a DragObject); once released it covers 8 % of the way home in x and y
// every frame and is held at the rotation recorded with its home. The home is the local
// position recorded at start-up (with `initial_pos_flag`) or by SeeToolInitialPosition, and
// takes effect through the delayed call "SetStartPosition", 1 or 2 seconds later.
class ToolController : public engine::Cloneable<ToolController>, public engine::PressListener {
  public:
    engine::Vec3 initialPosition;
    engine::Quat initialRotation;
    // Where the tool glides to; the local origin until "SetStartPosition" has run.
    engine::Vec3 startPos;
    // Made pressed: the tool is left alone until its first press has ended.
    bool isPress = true;
    bool initial_pos_flag = false;

    // Records the tool's present place as its home, in effect 2 seconds later.
    void SeeToolInitialPosition();
    void SetStartPosition();
    // The toolkit's press notification.
    void onPress(bool isPressed) override;

    void onStart() override;
    void onUpdate() override;
    bool isBusy() const override;
    const engine::OperationTable& operations() const override;

  private:
    void recordHome();

    // A tool that never recorded its home leaves its rotation alone.
    bool hasRecordedHome_ = false;
};

}  // namespace tiffinora
