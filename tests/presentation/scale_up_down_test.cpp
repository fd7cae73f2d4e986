/*
 * Follows a component that swings its object's scale between normal and a big scale in legs of
 * half a second, each leg naming the callback that starts the next. The tests read the leg in
 * progress from the settings in ht and the outcome from the transform, then check what disabling
 * and enabling do in the middle of a leg.
 */
#include "presentation/scale_up_down.h"

#include <gtest/gtest.h>

#include "platform/ui/scale_animation.h"
#include "tests/support/scene_fixture.h"

namespace tiffinora {
namespace {

using engine::Vec3;

class ScaleUpDownTest : public engine::testing::SceneFixture {
  protected:
    ScaleUpDown& build() {
        scene->build([&](engine::Scene& s) {
            object = &s.createObject("PlayButton");
            pulse = &object->addComponent<ScaleUpDown>();
        });
        return *pulse;
    }
    float scale() const { return object->transform().localScale().x; }

    engine::SceneObject* object = nullptr;
    ScaleUpDown* pulse = nullptr;
};

TEST_F(ScaleUpDownTest, PulsesToBigAndBackEveryHalfSecond) {
    build();
    EXPECT_EQ(pulse->bigScale, (Vec3{0.9f, 0.9f, 0.9f}));
    ASSERT_TRUE(pulse->ht);
    EXPECT_EQ(pulse->ht->oncomplete, "ToBigDone");
    EXPECT_EQ(pulse->ht->time, 0.5);
    EXPECT_EQ(pulse->ht->easetype, engine::Easing::Linear);

    stepSeconds(0.25);
    // Half of a linear leg from 1 to 0.9 gives 1 - 0.1 * 0.5 = 0.95; an eased curve could miss
    // this value.
    EXPECT_NEAR(scale(), 0.95f, 1e-4f) << "linear";
    stepSeconds(0.25);
    EXPECT_NEAR(scale(), 0.9f, 1e-5f);
    // The completion name has already changed in the step that reached 0.9, so the way back begins
    // without an idle frame.
    EXPECT_EQ(pulse->ht->oncomplete, "ToNormalDone");
    stepSeconds(0.5);
    EXPECT_NEAR(scale(), 1.0f, 1e-5f);
    for (int cycle = 0; cycle < 3; ++cycle) {
        stepSeconds(0.5);
        EXPECT_NEAR(scale(), 0.9f, 1e-4f) << cycle;
        stepSeconds(0.5);
        EXPECT_NEAR(scale(), 1.0f, 1e-4f) << cycle;
    }
    EXPECT_EQ(object->transform().localScale().z, object->transform().localScale().x);
}

TEST_F(ScaleUpDownTest, EnablingAgainStartsAFreshPulseTowardsBig) {
    build();
    // The first leg is already aimed at 0.9 and keeps that target, which is why the way back
    // passes 0.95 at 0.75 s. The new value counts from the next leg towards big.
    pulse->bigScale = {1.2f, 1.2f, 1.2f};
    stepSeconds(0.75);  // on the way back to normal, at 0.95
    object->setActive(false);
    stepSeconds(1);
    EXPECT_NEAR(scale(), 0.95f, 1e-4f) << "an inactive object does not pulse";
    object->setActive(true);
    EXPECT_EQ(pulse->ht->oncomplete, "ToBigDone");
    stepSeconds(0.5);
    EXPECT_NEAR(scale(), 1.2f, 1e-4f) << "from where it was to the big scale in half a second";
}

TEST_F(ScaleUpDownTest, ADisabledComponentStopsPulsing) {
    build();
    stepSeconds(0.25);
    pulse->setEnabled(false);
    // The scale is held in mid-leg, at about 0.95, without snapping to either end.
    const float held = scale();
    stepSeconds(2);
    EXPECT_EQ(scale(), held);
}

TEST_F(ScaleUpDownTest, DisablingLeavesAnotherBehavioursScaleAnimationRunning) {
    build();
    step();
    // Another behaviour takes the object's value animation over.
    engine::ScaleAnimation::scaleTo(*object, {2, 2, 2}, 0.5, engine::Easing::Linear);
    // Disabling may stop only an animation the pulse started itself. Stopping whatever runs on the
    // object would freeze the scale short of 2.
    pulse->setEnabled(false);
    stepSeconds(0.5);
    EXPECT_NEAR(scale(), 2.0f, 1e-4f);
}

}  // namespace
}  // namespace tiffinora
