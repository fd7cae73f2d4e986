/*
 * Checks animations of an object's scale: arriving on time, calling a named completion on the
 * object or on a bound target, and replacing a running animation. Pulse chains two animations
 * through their completions and so never ends. Frame counts assume 60 frames a second, so 30
 * frames make half a second.
 */
#include "platform/ui/scale_animation.h"

#include "tests/support/ui_fixture.h"

namespace engine {
namespace {

using testing::ClickProbe;
using testing::SceneFixture;

// Pulses between 0.9 and 1 through the completion calls, as a decoration does.
class Pulse : public Cloneable<Pulse> {
  public:
    int bigDone = 0;
    void onEnable() override { toBig(); }
    // The last argument must match a name in operations(), since the completion is looked up by
    // it.
    void toBig() { ScaleAnimation::scaleTo(object(), {0.9f, 0.9f, 0.9f}, 0.5, Easing::Linear, "ToBigDone"); }
    void toBigDone() {
        ++bigDone;
        ScaleAnimation::scaleTo(object(), {1, 1, 1}, 0.5, Easing::Linear, "ToNormalDone");
    }
    void toNormalDone() { toBig(); }
    // Built once on the first call and shared by all instances, as it holds member pointers and no
    // object.
    const OperationTable& operations() const override {
        static const OperationTable table =
            OperationTable().add("ToBigDone", &Pulse::toBigDone).add("ToNormalDone", &Pulse::toNormalDone);
        return table;
    }
};

class ScaleAnimationTest : public SceneFixture {};

TEST_F(ScaleAnimationTest, ScalesToTheTargetInItsTimeThenCallsTheOperationByName) {
    Pulse* pulse = nullptr;
    scene->build([&](Scene& s) { pulse = &s.createObject("Star").addComponent<Pulse>(); });
    const auto scale = [&] { return pulse->object().transform().localScale().x; };
    // Halfway through 0.5 seconds, so halfway from 1 to 0.9.
    step(15);
    EXPECT_NEAR(scale(), 0.95f, 1e-4);
    step(15);
    EXPECT_FLOAT_EQ(scale(), 0.9f);
    EXPECT_EQ(pulse->bigDone, 1);
    step(30);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    step(30);
    EXPECT_FLOAT_EQ(scale(), 0.9f);
    EXPECT_EQ(pulse->bigDone, 2);
    EXPECT_EQ(pulse->object().getComponents<ScaleAnimation>().size(), 1u) << "one animation, reused";
}

TEST_F(ScaleAnimationTest, ANewAnimationReplacesTheRunningOneWithoutItsCompletion) {
    SceneObject& object = scene->createObject("Box");
    auto& probe = object.addComponent<ClickProbe>();
    ScaleAnimation::scaleTo(object, {2, 2, 2}, 1, Easing::Linear, Binding{&probe, "onClicked", {}});
    step(10);
    ScaleAnimation::scaleTo(object, {3, 3, 3}, 0.25, Easing::EaseOutQuad);
    step(20);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 3);
    // The first animation would have ended at frame 60. Running to frame 90 would expose a
    // completion that was only delayed.
    step(60);
    EXPECT_EQ(probe.clicks, 0);
}

TEST_F(ScaleAnimationTest, TheCompletionGoesToTheBoundTarget) {
    SceneObject& object = scene->createObject("Box");
    auto& probe = scene->createObject("Elsewhere").addComponent<ClickProbe>();
    ScaleAnimation::scaleTo(object, {2, 2, 2}, 0.1, Easing::Linear, Binding{&probe, "onClicked", {}});
    // 0.1 seconds is 6 frames, so 10 are enough. The probe sits on another object than the one
    // scaled.
    step(10);
    EXPECT_EQ(probe.clicks, 1);
}

}  // namespace
}  // namespace engine
