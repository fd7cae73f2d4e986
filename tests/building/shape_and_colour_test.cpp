/*
 * Follows a player from the main menu through the shape panel to the colour panel. Shape taps
 * either record the shape and move on or ask for a rewarded video, and the tests check the screen,
 * the stored locks, the recorded choice and the navigation stack against each other. Each test
 * starts the game itself, because some must write prefs first. The last tests feed in shapes that
 * no tap could give.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/color_selection.h"
#include "building/selection_scene.h"
#include "game/game_manager.h"
#include "hub/qv_utilities.h"
#include "navigation/game_navigation_controller.h"
#include "platform/scene/scene.h"
#include "tests/support/screens_fixture.h"
#include "tests/support/test_name.h"

namespace tiffinora {
namespace {

using GameState = GameNavigationController::GameState;

class ShapeAndColourTest : public testing::ScreensFixture {
  protected:
    // Reads the overlay on screen, while storedLock reads the saved text; a correct unlock has to
    // change both.
    bool lockShown(int shape) const {
        return below("SelectionScene/Shapes", std::to_string(shape) + "/Lock").activeSelf();
    }
    std::vector<bool> locksShown() const { return {lockShown(1), lockShown(2), lockShown(3), lockShown(4)}; }
    // Which colour grids the colour panel shows.
    std::vector<bool> gridsShown() const {
        std::vector<bool> shown;
        for (int shape = 1; shape <= 4; ++shape) {
            shown.push_back(isActive("ColorSelection/ColorGrid" + std::to_string(shape)));
        }
        return shown;
    }
    // The shape number appears twice in the key, as in "3_Lunchbox3". "True" means locked, and the
    // fallback tells a key that was never written apart from either value.
    std::string storedLock(int shape) const {
        return prefs->getString(std::to_string(shape) + "_Lunchbox" + std::to_string(shape), "(missing)");
    }
};

TEST_F(ShapeAndColourTest, AFreshInstallShowsOnlyTheFirstShapeUnlocked) {
    startGame();
    tap("PlayButton");
    EXPECT_EQ(navigation().navigationHistory(),
              (std::vector{GameState::MainMenu, GameState::SelectionScene}));
    EXPECT_EQ(locksShown(), (std::vector{false, true, true, true}));
}

TEST_F(ShapeAndColourTest, ALockedShapeAsksForAVideoAndMovesNowhere) {
    startGame();
    tap("PlayButton");
    tap("Shapes/2");
    EXPECT_EQ(manager().lunchboxIndex, "");
    EXPECT_EQ(navigation().NavigationStackPeek(), GameState::SelectionScene);
    // The hub holds the panel's reward handler for when a video is watched to the end.
    const auto& bindings = hub().rewardedVideoCompleteAction.bindings();
    // ASSERT rather than EXPECT, since the next lines read the first binding and an empty list
    // would be read past its end.
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings[0].target.get(),
              scene->findByPathSuffix("SelectionScene")->getComponent<SelectionScene>());
    EXPECT_EQ(bindings[0].operation, "RewardUser");
    // No video was ready: nothing is stored and nothing changes on screen.
    stepSeconds(1);
    // The test never wrote this key, so "True" also shows that the game stores its own starting
    // locks.
    EXPECT_EQ(storedLock(2), "True");
    EXPECT_EQ(locksShown(), (std::vector{false, true, true, true}));
}

TEST_F(ShapeAndColourTest, AWatchedVideoUnlocksTheShapeForGoodAndTheNextTapGoesOn) {
    startGame();
    // The video has to be loaded before the tap; without one the tap leaves the shape locked, as
    // in the test above.
    ASSERT_TRUE(waitForRewardedVideo());
    tap("PlayButton");
    tap("Shapes/3");
    stepSeconds(3);  // the sandbox video plays to its end
    EXPECT_EQ(storedLock(3), "False");
    EXPECT_EQ(locksShown(), (std::vector{false, true, false, true}));
    EXPECT_EQ(navigation().NavigationStackPeek(), GameState::SelectionScene);
    EXPECT_EQ(manager().lunchboxIndex, "");

    // Counted after the unlock, so the single extra request belongs to the move to the colour
    // panel.
    const size_t interstitialsAsked = log.count("IN SHOW INTERSTITIAL");
    tap("Shapes/3");
    EXPECT_EQ(manager().lunchboxIndex, "3");
    EXPECT_EQ(navigation().NavigationStackPeek(), GameState::ColorSelectionScene);
    EXPECT_EQ(gridsShown(), (std::vector{false, false, true, false}));
    EXPECT_EQ(log.count("IN SHOW INTERSTITIAL"), interstitialsAsked + 1);

    // A new run has only the stored prefs to go by, which proves that the unlock was saved.
    restart();
    tap("PlayButton");
    EXPECT_EQ(locksShown(), (std::vector{false, true, false, true}));
}

TEST_F(ShapeAndColourTest, AColourTapRecordsItsNameAndOpensTheToppings) {
    startGame();
    tap("PlayButton");
    tap("Shapes/1");
    tap("ColorGrid1/5");
    EXPECT_EQ(manager().colorIndex, "5");
    EXPECT_EQ(navigation().NavigationStackPeek(), GameState::ToppingsScene);
}

TEST_F(ShapeAndColourTest, EachArrivalAtTheColourPanelShowsTheGridOfTheLastShape) {
    prefs->setString("4_Lunchbox4", "False");
    startGame();
    tap("PlayButton");
    tap("Shapes/4");
    EXPECT_EQ(gridsShown(), (std::vector{false, false, false, true}));
    pressBack();
    tap("Shapes/1");
    // A grid left on from shape 4 would make the last entry true as well.
    EXPECT_EQ(gridsShown(), (std::vector{true, false, false, false}));
}

// The chosen shape is text from the scene; one the colour grids do not have touches nothing.
class ColourPanelBadShapeTest : public ShapeAndColourTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(ColourPanelBadShapeTest, ShowsNoGridAndSaysSo) {
    startGame();
    tap("PlayButton");
    // Writes the text straight into the manager and pushes the panel. The grids run from 1 to 4,
    // so "0", "5" and "-1" are out of range, and "2x" must not pass as 2.
    manager().lunchboxIndex = GetParam();
    navigation().PushPanel(GameState::ColorSelectionScene);
    step();
    EXPECT_EQ(gridsShown(), (std::vector{false, false, false, false}));
    EXPECT_EQ(errorCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColourPanelBadShapeTest, ::testing::Values("", "0", "5", "-1", "2x", "abc"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return "Shape" + testing_support::testName(info.param);
                         });

TEST_F(ShapeAndColourTest, AShapeThatIsNoCatalogItemIsAnErrorAndChangesNothing) {
    startGame();
    tap("PlayButton");
    auto& panel = *scene->findByPathSuffix("SelectionScene")->getComponent<SelectionScene>();
    engine::SceneObject& stranger = scene->createObject("7");
    panel.LunchBoxItemClicked(&stranger);
    EXPECT_EQ(errorCount(), 1u);
    // The unknown item is rejected before it is remembered as the one to unlock.
    EXPECT_FALSE(panel.itemToUnlockNow().has_value());
    EXPECT_EQ(navigation().NavigationStackPeek(), GameState::SelectionScene);
}

}  // namespace
}  // namespace tiffinora
