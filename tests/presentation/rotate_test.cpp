/*
 * Checks that a component turns its object about the object's own z axis at a rate in degrees per
 * second, following scaled game time. Each test builds one object with a speed and an optional
 * starting rotation, steps the scene and compares the resulting quaternion or angle.
 */
#include "presentation/rotate.h"

#include <gtest/gtest.h>

#include "tests/support/scene_fixture.h"

namespace tiffinora {
namespace {

using engine::Quat;

class RotateTest : public engine::testing::SceneFixture {
  protected:
    engine::SceneObject& build(float speed, Quat start = {}) {
        engine::SceneObject* made = nullptr;
        scene->build([&](engine::Scene& s) {
            made = &s.createObject("Shine");
            made->transform().setLocalRotation(start);
            made->addComponent<Rotate>().speed = speed;
        });
        return *made;
    }
};

TEST_F(RotateTest, TurnsAboutItsOwnZAxisBySpeedDegreesPerSecondOfGameTime) {
    engine::SceneObject& shine = build(90);
    stepSeconds(1);
    EXPECT_NEAR(shine.transform().localRotation().zDegrees(), 90, 0.01);
    scene->setTimeScale(0);
    stepSeconds(1);
    EXPECT_NEAR(shine.transform().localRotation().zDegrees(), 90, 0.01) << "still while the game is paused";
    // At half time scale one second adds 90 * 0.5 = 45 degrees to the 90 already reached, giving
    // 135.
    scene->setTimeScale(0.5);
    stepSeconds(1);
    EXPECT_NEAR(shine.transform().localRotation().zDegrees(), 135, 0.01);
}

TEST_F(RotateTest, TurnsAboutTheObjectsOwnAxisNotTheWorlds) {
    // Tipped over about x, the object's own z axis points along the world's -y.
    engine::SceneObject& shine = build(-45, Quat::axisAngle({1, 0, 0}, 90));
    stepSeconds(2);
    // Two seconds at -45 make -90 degrees. The turn stands on the right of the tilt because it
    // applies in the object's own frame; swapped, it would be a turn about the world's z.
    const Quat expected = Quat::axisAngle({1, 0, 0}, 90) * Quat::axisAngle({0, 0, 1}, -90);
    const Quat actual = shine.transform().localRotation();
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
    EXPECT_NEAR(actual.w, expected.w, 1e-4);
}

TEST_F(RotateTest, StaysAUnitRotationOverALongRun) {
    engine::SceneObject& shine = build(97);
    // That is 36000 small turns multiplied together, enough for rounding to show in the squared
    // length if it built up.
    step(60 * 60 * 10);
    const Quat q = shine.transform().localRotation();
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5);
}

}  // namespace
}  // namespace tiffinora
