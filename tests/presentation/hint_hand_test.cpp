// The hint hand of the shape, colour and toppings screens: on the first visit and after the
// idle time only, gone at the first touch, never over the control it points at, and at rest
// once its gestures are done.
#include "presentation/hint_hand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/preferences_store.h"
#include "platform/ui/widget.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

class HintHandTest : public testing::ScreensFixture {
  protected:
    HintHand& hintOf(std::string_view panel) const {
        return *find(std::string(panel) + "/HintHand").getComponent<HintHand>();
    }
    bool handShown(std::string_view panel) const { return isActive(std::string(panel) + "/HintHand/Hand"); }
    engine::Rect rectOf(std::string_view path) const {
        return find(path).getComponent<engine::Widget>()->screenRect();
    }
    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
    }
    // Watches the hand's whole gesture: it never lies over `target`. The highest the
    // fingertip went.
    float expectClearOf(std::string_view panel, std::string_view target) {
        EXPECT_TRUE(handShown(panel));
        const HintHand& hint = hintOf(panel);
        float highest = hint.fingertip().y;
        const int frames = static_cast<int>(hint.gestureSeconds * 60);
        for (int frame = 0; frame < frames && handShown(panel); ++frame) {
            EXPECT_FALSE(overlap(rectOf(std::string(panel) + "/HintHand/Hand"), rectOf(target)))
                << panel << " frame " << frame;
            highest = std::max(highest, hint.fingertip().y);
            step();
        }
        return highest;
    }
};

TEST_F(HintHandTest, AFirstVisitShowsTheHandUntilTheFirstTouchAndTheIdleTimeBringsItBack) {
    startGame();
    tap("MainMenuPanel/PlayButton");
    ASSERT_TRUE(handShown("SelectionScene")) << "the first visit";
    EXPECT_EQ(prefs->getString("HintShown_Shapes"), "1");
    EXPECT_EQ(scene->secondsUntilWork(), 0) << "the hand moves";
    finger(engine::PointerPhase::Down, {0, -600});
    finger(engine::PointerPhase::Up, {0, -600});
    EXPECT_FALSE(handShown("SelectionScene")) << "gone at the first touch";
    stepSeconds(7);
    EXPECT_FALSE(handShown("SelectionScene"));
    stepSeconds(1.2);
    EXPECT_TRUE(handShown("SelectionScene")) << "eight seconds without input";
    // Left alone, it goes after its gestures, and the untouched screen rests: no timer, no hand.
    stepSeconds(hintOf("SelectionScene").gestureSeconds *
                    static_cast<float>(hintOf("SelectionScene").gestureRepeats) +
                0.2);
    EXPECT_FALSE(handShown("SelectionScene"));
    EXPECT_GT(scene->secondsUntilWork(), 0);
    stepSeconds(30);
    EXPECT_FALSE(handShown("SelectionScene"));
    // The next touch starts the idle time again.
    finger(engine::PointerPhase::Down, {0, -600});
    finger(engine::PointerPhase::Up, {0, -600});
    stepSeconds(8.2);
    EXPECT_TRUE(handShown("SelectionScene"));
}

TEST_F(HintHandTest, AScreenSeenBeforeShowsTheHandOnlyAfterTheIdleTime) {
    startGame();
    tap("MainMenuPanel/PlayButton");
    tap("SelectionScene/CornerMenu/MenuButton");  // a touch: the hand goes
    restart();
    tap("MainMenuPanel/PlayButton");
    EXPECT_FALSE(handShown("SelectionScene")) << "a returning child";
    // A child who keeps playing never sees it.
    for (int i = 0; i < 4; ++i) {
        stepSeconds(5);
        finger(engine::PointerPhase::Down, {0, -600});
        finger(engine::PointerPhase::Up, {0, -600});
        EXPECT_FALSE(handShown("SelectionScene"));
    }
    stepSeconds(8.2);
    EXPECT_TRUE(handShown("SelectionScene"));
}

TEST_F(HintHandTest, OnEachScreenTheHandPointsBesideItsControlAndNeverOverIt) {
    startGame();
    tap("MainMenuPanel/PlayButton");
    expectClearOf("SelectionScene", "Shapes/1");
    tap("Shapes/1");
    ASSERT_TRUE(handShown("ColorSelection")) << "the colours' first visit";
    expectClearOf("ColorSelection", "ColorGrid1/1");
    tap("ColorGrid1/1");
    ASSERT_TRUE(handShown("ToppingsScene")) << "the toppings' first visit";
    // The drag: from beside the first card to the box.
    const engine::Vec2 start = hintOf("ToppingsScene").fingertip();
    const float highest = expectClearOf("ToppingsScene", "BurgersGrid/Grid/1");
    EXPECT_GT(highest - start.y, 300) << "the finger went up to the box";
}

TEST_F(HintHandTest, TheFinishedBoxShowsNoHand) {
    startGame();
    goToToppings("1", "1");
    tap("NextButton1");
    tap("NextButton2");
    stepSeconds(20);
    EXPECT_FALSE(handShown("ToppingsScene"));
}

}  // namespace
}  // namespace tiffinora
