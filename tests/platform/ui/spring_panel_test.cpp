/*
 * Checks the spring that moves a panel's object to a target position. For a panel the clip offset
 * has to change the opposite way, so that the content slides while the clipped region stays where
 * it is on screen. The tests also cover stopped game time, a new target during a move, and an
 * object with no panel.
 */
#include "platform/ui/spring_panel.h"

#include <cmath>

#include "platform/ui/panel.h"
#include "platform/ui/ui_walk.h"
#include "tests/support/scene_fixture.h"

namespace engine {
namespace {

using testing::SceneFixture;

class SpringPanelTest : public SceneFixture {
  protected:
    SpringPanelTest() {
        panelObject = &scene->createObject("Panel");
        panel = &panelObject->addComponent<Panel>();
        panel->size = {300, 200};
    }
    // Takes the clip through the object's transform, so a movement not balanced by clipOffset
    // shows up as a shift.
    Rect clipOnScreen() const { return panel->clipRect().transformed(screenTransform(*panelObject)); }

    SceneObject* panelObject = nullptr;
    Panel* panel = nullptr;
};

TEST_F(SpringPanelTest, CoversTheSameShareOfTheRemainingWayEachFrameAndStopsOnTheTarget) {
    const Rect clip = clipOnScreen();
    SpringPanel& spring = SpringPanel::begin(*panelObject, {-400, 0, 0}, 8);
    float remaining = 400;
    // Strength 8 at 60 frames a second gives about 0.125 per frame: after the first frame about
    // 350 of the 400 remain.
    const float share = 1 - std::exp(-8.0f / 60.0f);
    for (int frame = 0; frame < 5; ++frame) {
        step(1);
        remaining *= 1 - share;
        EXPECT_NEAR(panelObject->transform().localPosition().x, -400 + remaining, 0.01) << "frame " << frame;
        const Rect now = clipOnScreen();  // the clipped region stays put while the content moves
        EXPECT_NEAR(now.xMin, clip.xMin, 1e-3);
        EXPECT_NEAR(now.xMax, clip.xMax, 1e-3);
        EXPECT_NEAR(now.yMin, clip.yMin, 1e-3);
    }
    step(300);
    EXPECT_EQ(panelObject->transform().localPosition(), (Vec3{-400, 0, 0}));
    EXPECT_FALSE(spring.enabled()) << "an arrived spring stops";
    // The object moved by -400, so the offset ends at +400.
    EXPECT_NEAR(panel->clipOffset.x, 400, 1e-3);
}

TEST_F(SpringPanelTest, MovesWhileGameTimeStandsStill) {
    scene->setTimeScale(0);
    SpringPanel::begin(*panelObject, {0, 300, 0}, 8);
    // Two seconds of frames arrive only if the spring ignores the time scale.
    step(120);
    EXPECT_NEAR(panelObject->transform().localPosition().y, 300, 0.01);
}

TEST_F(SpringPanelTest, ANewTargetRedirectsTheRunningMove) {
    SpringPanel::begin(*panelObject, {-400, 0, 0}, 8);
    step(10);
    // Takes over the component already on the object, with the new target and strength, instead of
    // adding a second that would pull against it.
    SpringPanel& spring = SpringPanel::begin(*panelObject, {100, 50, 0}, 20);
    EXPECT_EQ(panelObject->getComponents<SpringPanel>().size(), 1u);
    step(200);
    EXPECT_EQ(panelObject->transform().localPosition(), (Vec3{100, 50, 0}));
    EXPECT_EQ(spring.strength, 20);
}

TEST_F(SpringPanelTest, AnObjectWithoutAPanelIsMovedAsItIs) {
    SceneObject& plain = scene->createObject("Plain");
    SpringPanel::begin(plain, {10, 20, 0}, 12);
    step(200);
    EXPECT_EQ(plain.transform().localPosition(), (Vec3{10, 20, 0}));
}

}  // namespace
}  // namespace engine
