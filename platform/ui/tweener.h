#pragma once

#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/operation.h"
#include "platform/ui/easing.h"

namespace engine {

// The base of the tweens: animates one value of its object from `from` to `to` over
// `duration` seconds along `curve`. Being enabled means playing: a tween enabled in the
// scene data plays forwards from its start; it disables itself when a one-way run ends and
// then calls `onFinished`. Its progress (the tween factor) runs 0..1 forwards, 1..0 backwards.
class Tweener : public Behaviour {
  public:
    enum class Style { Once, Loop, PingPong };

    float duration = 1;
    float delay = 0;
    Style style = Style::Once;
    Easing curve = Easing::Linear;
    // Real time by default, so that UI moves while game time stands still.
    bool ignoreTimeScale = true;
    std::vector<Binding> onFinished;

    float tweenFactor() const { return factor_; }
    bool playsForward() const { return forward_; }

    // Puts the value back to where the current direction starts (from when playing
    // forwards, to when backwards), with no progress and the delay to come again.
    void resetToBeginning();
    void playForward() { play(true); }
    void playReverse() { play(false); }
    // Plays from the current progress in that direction.
    void play(bool forward);
    // Sets the progress and the value at once.
    void sample(float factor);

    void onUpdate() override;
    bool isBusy() const override;
    void visitRefs(RefVisitor& visitor) override;

  protected:
    // Puts the value at the eased progress `t` (0 is from, 1 is to; may pass either end).
    virtual void apply(float t) = 0;

  private:
    float factor_ = 0;
    bool forward_ = true;
    bool delayStarted_ = false;
    double delayLeft_ = 0;
};

}  // namespace engine
