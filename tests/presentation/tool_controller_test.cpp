/*
 * Builds a scene with a single draggable tool and checks where it goes between a press and a
 * release. Time passes only through step() and stepSeconds(), so each test decides which of the
 * controller's delayed calls have run before it looks. Most tests wait just over a second first,
 * because startPos stays at the origin until then. Positions after a release are compared with the
 * distance that remains after multiplying by 0.92 once a frame, while the rotation is expected to
 * be right from the first frame.
 */
#include "presentation/tool_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/frame_input.h"
#include "platform/ui/button.h"
#include "platform/ui/drag_object.h"
#include "platform/ui/ui_input.h"
#include "tests/support/scene_fixture.h"

namespace tiffinora {
namespace {

using engine::Quat;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;

constexpr Vec3 kHome{200, -100, 5};

class ToolControllerTest : public engine::testing::SceneFixture {
  protected:
    // A draggable tool at `kHome`, turned 30 degrees.
    ToolController& build(bool recordsHomeAtStart) {
        // The flag is set inside the build callback, before the first step. After that step a
        // recorded home is already pending as a delayed SetStartPosition call.
        scene->build([&](Scene& s) {
            tool = &s.createObject("Spoon");
            tool->transform().setLocalPosition(kHome);
            tool->transform().setLocalRotation(Quat::axisAngle({0, 0, 1}, 30));
            button = &tool->addComponent<engine::Button>();
            tool->addComponent<engine::DragObject>();
            controller = &tool->addComponent<ToolController>();
            controller->initial_pos_flag = recordsHomeAtStart;
        });
        step();
        return *controller;
    }
    // Presses and lets go with no step in between, so no frame passes with the button held.
    void release() {
        button->setPressed(true);
        button->setPressed(false);
    }
    Vec3 position() const { return tool->transform().localPosition(); }
    // x and y get a tolerance because the glide rounds a little in each frame. z is compared
    // exactly, as the glide must not touch the depth at all.
    void expectNear(Vec3 actual, Vec3 expected) const {
        EXPECT_NEAR(actual.x, expected.x, 1e-2f);
        EXPECT_NEAR(actual.y, expected.y, 1e-2f);
        EXPECT_EQ(actual.z, expected.z);
    }

    SceneObject* tool = nullptr;
    engine::Button* button = nullptr;
    ToolController* controller = nullptr;
};

TEST_F(ToolControllerTest, UntilTheFirstReleaseTheToolIsLeftAlone) {
    build(true);
    tool->transform().setLocalPosition({500, 300, 5});
    tool->transform().setLocalRotation(Quat::axisAngle({0, 0, 1}, 90));
    // Two seconds is longer than the one-second wait for the home, so the tool stays put because
    // isPress starts out true, not because a home is lacking.
    stepSeconds(2);
    EXPECT_TRUE(controller->isPress);
    EXPECT_EQ(position(), (Vec3{500, 300, 5}));
    EXPECT_EQ(tool->transform().localRotation(), Quat::axisAngle({0, 0, 1}, 90));
}

TEST_F(ToolControllerTest, AReleasedToolCoversEightPercentOfTheWayHomeEveryFrame) {
    build(true);
    stepSeconds(1.1);
    ASSERT_EQ(controller->startPos, kHome) << "the home takes effect one second after start-up";

    button->setPressed(true);
    // Moved while pressed, so nothing pulls it back yet. The depth of -7 differs from the home's 5
    // to show that the glide leaves z as it finds it.
    tool->transform().setLocalPosition({500, 300, -7});
    tool->transform().setLocalRotation(Quat::axisAngle({0, 0, 1}, 90));
    button->setPressed(false);
    EXPECT_FALSE(controller->isPress);
    const Vec3 away = Vec3{500, 300, -7} - kHome;
    int frames = 0;
    for (const int until : {1, 10, 40}) {
        // `until` is a total, so the steps taken are 1, 9 and 30. The start is 300 to the right of
        // home: after 10 frames 0.92^10, about 0.434, is left, which puts x near 330; after 40
        // frames about 0.036 is left, and x is near 211.
        step(until - frames);
        frames = until;
        const float left = std::pow(0.92f, static_cast<float>(frames));
        SCOPED_TRACE(frames);
        expectNear(position(), Vec3{kHome.x + away.x * left, kHome.y + away.y * left, -7});
        // The rotation snaps instead of gliding: it is back at 30 degrees in the first frame, when
        // the position has covered only 8 percent.
        EXPECT_EQ(tool->transform().localRotation(), Quat::axisAngle({0, 0, 1}, 30));
    }
}

TEST_F(ToolControllerTest, APressStopsTheGlideWhereTheToolIs) {
    build(true);
    stepSeconds(1.1);
    tool->transform().setLocalPosition({500, 300, 5});
    release();
    step(5);
    button->setPressed(true);
    // Read after the press but before any step, so a single further frame of glide would show up
    // in the exact comparison.
    const Vec3 held = position();
    step(10);
    EXPECT_EQ(position(), held);
}

TEST_F(ToolControllerTest, AReleaseBeforeTheHomeTakesEffectHeadsForTheOrigin) {
    build(true);
    EXPECT_TRUE(controller->isInvoking("SetStartPosition"));
    release();
    // startPos is still zero here, so one frame takes the tool from (200, -100) to (184, -92),
    // towards the origin.
    step();
    expectNear(position(), Vec3{kHome.x * 0.92f, kHome.y * 0.92f, kHome.z});
    // The tool stays released throughout, so the glide turns round without another press once
    // startPos becomes the home.
    stepSeconds(1);
    EXPECT_EQ(controller->startPos, kHome);
    stepSeconds(3);
    expectNear(position(), kHome);
}

TEST_F(ToolControllerTest, SeeingTheToolElsewhereMakesThatItsHomeTwoSecondsLater) {
    build(true);
    stepSeconds(1.1);
    // Held down while it is placed, or the glide would carry it off before its position is
    // recorded.
    button->setPressed(true);
    tool->transform().setLocalPosition({400, 0, 5});
    ASSERT_TRUE(controller->call("SeeToolInitialPosition"));
    EXPECT_EQ(controller->initialPosition, (Vec3{400, 0, 5}));
    // 1.9 and then 0.2 seconds fall on either side of the two-second wait. initialPosition changes
    // at once, startPos only when the wait is over.
    stepSeconds(1.9);
    EXPECT_EQ(controller->startPos, kHome) << "the old home holds for two seconds";
    stepSeconds(0.2);
    EXPECT_EQ(controller->startPos, (Vec3{400, 0, 5}));
    button->setPressed(false);
    // Thirty frames would cover about 92 percent of the way to the old home, so staying at (400,
    // 0) shows that the new one is in force.
    step(30);
    expectNear(position(), Vec3{400, 0, 5});
}

TEST_F(ToolControllerTest, AToolThatNeverRecordedAHomeKeepsItsRotation) {
    build(false);
    EXPECT_FALSE(controller->isInvoking("SetStartPosition"));
    release();
    step(30);
    const Quat turned = Quat::axisAngle({0, 0, 1}, 30);
    EXPECT_EQ(tool->transform().localRotation(), turned) << "never the all-zero quaternion";
    EXPECT_EQ(controller->startPos, Vec3{});
    EXPECT_LT(position().length(), kHome.length()) << "without a home it glides towards the origin";

    // Recording a home later holds the rotation from then on.
    button->setPressed(true);
    // The order matters: the home is recorded at 30 degrees and the tool is turned to 80
    // afterwards, so only the recorded rotation can bring it back to 30.
    controller->SeeToolInitialPosition();
    tool->transform().setLocalRotation(Quat::axisAngle({0, 0, 1}, 80));
    button->setPressed(false);
    step();
    EXPECT_EQ(tool->transform().localRotation(), turned);
}

TEST_F(ToolControllerTest, AFingerDragsTheToolAndLettingGoSendsItHome) {
    engine::UiInput input;
    input.install(*scene);
    build(true);
    stepSeconds(1.1);
    // Gives each pointer event a frame of its own, so the controller is updated between the
    // events.
    const auto pointer = [&](engine::PointerPhase phase, engine::Vec2 at) {
        engine::FrameInput frame;
        frame.pointer.push_back({phase, at, 0});
        step(1, frame);
    };
    pointer(engine::PointerPhase::Down, {kHome.x, kHome.y});
    EXPECT_TRUE(controller->isPress);
    // Ten moves of 20 add up to 200, and the tool must follow the whole way from x 200 to 400 with
    // no glide pulling against the finger.
    for (int i = 1; i <= 10; ++i) {
        pointer(engine::PointerPhase::Move, {kHome.x + 20.0f * static_cast<float>(i), kHome.y});
    }
    EXPECT_TRUE(controller->isPress) << "dragging the tool keeps it pressed";
    expectNear(position(), Vec3{kHome.x + 200, kHome.y, kHome.z});
    pointer(engine::PointerPhase::Up, {kHome.x + 200, kHome.y});
    EXPECT_FALSE(controller->isPress);
    stepSeconds(3);
    expectNear(position(), kHome);
}

}  // namespace
}  // namespace tiffinora
