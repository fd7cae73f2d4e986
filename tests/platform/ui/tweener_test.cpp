/*
 * Runs tween components frame by frame and reads back the values they write into transforms and
 * pictures. The shared fixture holds one scale tween that is started by hand, with
 * resetToBeginning placing the start value and playForward or playReverse setting it going. The
 * enabled flag doubles as the playing state, and a probe bound to onFinished counts completed
 * runs. Sixty steps make one second, so the expected values follow from the number of frames
 * stepped. The last tests build tweens of their own that play without being started by a call.
 */
#include "platform/ui/tweener.h"

#include <cmath>

#include "platform/ui/sprite_image.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_rotation.h"
#include "platform/ui/tween_scale.h"
#include "tests/support/ui_fixture.h"

namespace engine {
namespace {

using testing::ClickProbe;
using testing::SceneFixture;

// A scale tween from 0.5 to 1.5 over 1 s on an object, disabled as scene data leaves it.
class TweenerTest : public SceneFixture {
  protected:
    TweenerTest() {
        scene->build([&](Scene& s) {
            SceneObject& object = s.createObject("Slot");
            probe = &object.addComponent<ClickProbe>();
            tween = &object.addComponent<TweenScale>();
            tween->from = {0.5f, 0.5f, 0.5f};
            tween->to = {1.5f, 1.5f, 1.5f};
            tween->duration = 1;
            // The binding names the probe's method by text and passes no arguments; every finished
            // run then shows up in probe->clicks.
            tween->onFinished.push_back(Binding{probe, "onClicked", {}});
            // An enabled tween starts playing by itself, so without this line the tests could not
            // choose the moment of the start.
            tween->setEnabled(false);
        });
    }
    // Both end values are equal on all three axes, so x stands for the whole scale.
    float scale() const { return tween->object().transform().localScale().x; }

    TweenScale* tween = nullptr;
    ClickProbe* probe = nullptr;
};

TEST_F(TweenerTest, ResetPutsTheStartValueBackAndPlayForwardRunsToTheEnd) {
    tween->resetToBeginning();
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    EXPECT_EQ(tween->tweenFactor(), 0);
    tween->playForward();
    EXPECT_TRUE(tween->enabled()) << "enabled means playing";
    // Thirty frames are half of the 1 s duration: 0.5 + 0.5 * (1.5 - 0.5) = 1.0. The tolerance of
    // 0.02 leaves room for about one frame, which moves the value by 1/60.
    step(30);
    EXPECT_NEAR(scale(), 1.0f, 0.02);
    step(30);
    EXPECT_FLOAT_EQ(scale(), 1.5f);
    EXPECT_FALSE(tween->enabled()) << "a one-way run stops at its end";
    EXPECT_EQ(probe->clicks, 1) << "and calls onFinished once";
    step(10);
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(TweenerTest, PlayReverseRunsBackFromWhereItIs) {
    tween->resetToBeginning();
    tween->playForward();
    // One frame more than the full second, so the forward run has ended and switched the tween
    // off; playReverse has to start it again from 1.5.
    step(61);
    tween->playReverse();
    // A quarter of a second back from the end: 1.5 - 0.25 = 1.25.
    step(15);
    EXPECT_NEAR(scale(), 1.25f, 0.02);
    EXPECT_FALSE(tween->playsForward());
    // Only 45 frames of the way back remain, so 50 run past the start and the value must stop at
    // exactly 0.5.
    step(50);
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    EXPECT_FALSE(tween->enabled());
    // Reset while playing backwards starts from the far end.
    tween->resetToBeginning();
    EXPECT_FLOAT_EQ(scale(), 1.5f);
}

TEST_F(TweenerTest, ResetHalfWayJumpsBackAndPlaysFromTheStartAgain) {
    tween->resetToBeginning();
    tween->playForward();
    step(30);
    // Hiding and showing the object in the middle of a run must not leave anything behind that the
    // reset does not clear.
    tween->object().setActive(false);
    tween->object().setActive(true);
    tween->resetToBeginning();
    tween->playForward();
    // No frame has passed since the reset, so the start value was written by the reset itself and
    // not by the next update.
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    // If the half second played earlier still counted, the scale would be 1.5 here instead of 1.0.
    step(30);
    EXPECT_NEAR(scale(), 1.0f, 0.02);
}

TEST_F(TweenerTest, TheDelayPassesBeforeTheValueMoves) {
    tween->delay = 0.5f;
    tween->resetToBeginning();
    tween->playForward();
    // These 30 frames use up the 0.5 s delay exactly; the next 30 are the first half of the run
    // itself.
    step(30);
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    step(30);
    EXPECT_NEAR(scale(), 1.0f, 0.02);
}

TEST_F(TweenerTest, PlaysInRealTimeUnlessToldOtherwise) {
    scene->setTimeScale(0);
    tween->resetToBeginning();
    tween->playForward();
    step(30);
    EXPECT_NEAR(scale(), 1.0f, 0.02);
    // Switched over in the middle of the run: from here the tween follows game time, which the
    // time scale of 0 holds still, so the value stays halfway.
    tween->ignoreTimeScale = false;
    step(30);
    EXPECT_NEAR(scale(), 1.0f, 0.02) << "game time stands still";
}

TEST_F(TweenerTest, PingPongTurnsAtTheEndsAndLoopWraps) {
    tween->style = Tweener::Style::PingPong;
    tween->resetToBeginning();
    tween->playForward();
    // After 1.5 s the tween has gone out to 1.5 and come half the way back to 1.0; a one-way run
    // would have stopped at 1.5.
    step(90);
    EXPECT_NEAR(scale(), 1.0f, 0.02) << "there and half the way back";
    EXPECT_TRUE(tween->enabled());
    tween->style = Tweener::Style::Loop;
    tween->resetToBeginning();
    tween->playForward();
    // After 1.25 s the loop has wrapped to a quarter of its way, 0.5 + 0.25 = 0.75. Turning round
    // at the end would give 1.25 instead.
    step(75);
    EXPECT_NEAR(scale(), 0.75f, 0.02);
}

TEST_F(TweenerTest, TheCurveShapesTheProgress) {
    tween->curve = Easing::EaseInQuad;
    tween->resetToBeginning();
    tween->playForward();
    step(30);
    // Half the time squared is 0.25 of the range of 1.0, so the scale is 0.75 where a straight run
    // would be at 1.0.
    EXPECT_NEAR(scale(), 0.5f + 0.25f, 0.02);
}

TEST_F(TweenerTest, ATweenEnabledInTheSceneDataPlaysFromItsStart) {
    TweenPosition* moving = nullptr;
    scene->build([&](Scene& s) {
        moving = &s.createObject("Mover").addComponent<TweenPosition>();
        moving->from = {0, 0, 0};
        moving->to = {100, 0, 0};
        moving->duration = 0.5f;
    });
    // The run takes 30 frames at 0.5 s; one more makes sure that it has ended, and the end value
    // is then met exactly.
    step(31);
    EXPECT_EQ(moving->object().transform().localPosition(), (Vec3{100, 0, 0}));
}

TEST_F(TweenerTest, RotationAndAlphaTweensSetTheirValues) {
    TweenRotation* turning = nullptr;
    TweenAlpha* fading = nullptr;
    SpriteImage* image = nullptr;
    scene->build([&](Scene& s) {
        SceneObject& object = s.createObject("Fx");
        image = &object.addComponent<SpriteImage>();
        turning = &object.addComponent<TweenRotation>();
        turning->to = {0, 0, 90};
        fading = &object.addComponent<TweenAlpha>();
        fading->from = 1;
        fading->to = 0;
    });
    // Neither tween is given a duration, and being halfway after 30 frames shows that the default
    // is 1 s.
    step(30);
    EXPECT_NEAR(turning->object().transform().localRotation().zDegrees(), 45, 1e-3);
    EXPECT_NEAR(image->alpha, 0.5f, 0.02);
    step(40);
    EXPECT_NEAR(turning->object().transform().localRotation().zDegrees(), 90, 1e-3);
    EXPECT_EQ(image->alpha, 0);
}

}  // namespace
}  // namespace engine
