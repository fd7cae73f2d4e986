#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace tiffinora {

// A hand that shows a child who cannot read what to do on a screen: it taps the first shown
// of `targets` or, with `dragTo` set, carries the finger from it to `dragTo`. It comes on the
// first visit to the screen (once `shownKey` is stored it does not again) and after
// `idleSeconds` without any input; the first touch or key sends it away, and after
// `gestureRepeats` gestures it goes by itself and comes again only after the next input and
// another idle time, so that an untouched screen comes to rest. The hand's
// picture hangs below and to the right of its fingertip, and the fingertip stays just outside
// the corner of the control it points at, so the hand never covers it. The behaviour's object
// stays active and moves with the fingertip; `hand`, its child, is the picture, placed so that
// its top left corner (where the fingertip is drawn) is at the object's origin.
class HintHand : public engine::Cloneable<HintHand> {
  public:
    engine::Ref<engine::SceneObject> hand;
    // The controls it may point at; the first one shown is taken.
    std::vector<engine::Ref<engine::SceneObject>> targets;
    // Where a drag gesture ends (the box), or empty for a tap.
    engine::Ref<engine::SceneObject> dragTo;
    // The preference that says the screen's hint was shown: "1" once it was.
    std::string shownKey;
    float idleSeconds = 8;
    float gestureSeconds = 1.4f;
    int gestureRepeats = 3;
    // How far the fingertip stays from the control's corner, in design units.
    float clearance = 6;
    // How far a tap gesture comes from, in design units.
    float tapReach = 40;

    void Show();
    void Hide();
    bool isShowing() const { return showing_; }
    // The fingertip's design point now.
    engine::Vec2 fingertip() const;

    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void onUpdate() override;
    // Busy only while it moves; the idle wait is a delayed call.
    bool isBusy() const override { return showing_; }
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  private:
    void armIdle();
    void place(float progress);
    engine::SceneObject* shownTarget() const;

    bool showing_ = false;
    std::uint64_t openedFrame_ = 0;
    float elapsed_ = 0;
    engine::Vec2 from_;
    engine::Vec2 to_;
};

}  // namespace tiffinora
