/*
 * Drives the main menu through a started game: each test taps buttons by their object path and
 * then checks what followed. The results are read from the navigation history, from which objects
 * are active, from the store addresses the URL opener recorded and from the shared sound flags.
 * Corner menus on later screens are tested here too, because they lead back to this menu and share
 * its sound switch. Taps build on each other, since a button on a later screen can be used once
 * the taps before it have opened that screen.
 */
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "hub/qv_utilities.h"
#include "navigation/game_navigation_controller.h"
#include "platform/ui/sprite_image.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

using GameState = GameNavigationController::GameState;

class MainMenuTest : public testing::ScreensFixture {};

TEST_F(MainMenuTest, PlayOpensTheShapePanelOverTheMenu) {
    startGame();
    tap("MainMenuPanel/PlayButton");
    // The history runs from the oldest screen to the newest, so the menu stays underneath and the
    // screen on show comes last.
    EXPECT_EQ(navigation().navigationHistory(),
              (std::vector{GameState::MainMenu, GameState::SelectionScene}));
    EXPECT_TRUE(isActive("Camera/SelectionScene"));
    EXPECT_FALSE(isActive("Camera/MainMenuPanel"));
}

TEST_F(MainMenuTest, MoreGamesAndFeedbackOpenTheStore) {
    startGame({"game.parentalGate=off"});
    tap("MainMenuPanel/MoreGamesButton");
    tap("MainMenuPanel/FeedbackButton");
    EXPECT_EQ(urlOpener.opened(),
              (std::vector<std::string>{"market://search?q=pub:Glimmerkeep",
                                        "market://details?id=com.glimmerkeep.tiffinora"}));
    EXPECT_TRUE(log.contains("open-url market://search?q=pub:Glimmerkeep"));
}

TEST_F(MainMenuTest, TheStorePageFollowsTheConfiguredPackageAndStore) {
    startGame({"hub.gameBundle=com.example.lunch", "hub.androidTarget=Amazon", "game.parentalGate=off"});
    tap("MainMenuPanel/FeedbackButton");
    // Tapped second here, the reverse of the test above, and the expected list follows the order
    // of the taps. Both addresses carry the configured package; this one adds showAll=1.
    tap("MainMenuPanel/MoreGamesButton");
    EXPECT_EQ(urlOpener.opened(),
              (std::vector<std::string>{"amzn://apps/android?p=com.example.lunch",
                                        "amzn://apps/android?p=com.example.lunch&showAll=1"}));
}

TEST_F(MainMenuTest, EveryReturnToTheMenuHidesTheCrossPromotionAgain) {
    startGame();
    stepSeconds(2);  // the hub's start-up finds its banner canvas
    ASSERT_TRUE(hub().bannerCanvas);
    for (int round = 0; round < 2; ++round) {
        tap("MainMenuPanel/PlayButton");
        // Switched on by hand, so that only the return to the menu can explain why it is off
        // afterwards. The second round shows that later returns hide it as well as the first.
        hub().bannerCanvas->setActive(true);
        pressBack();
        step();  // the fresh menu's start-up runs before its first frame
        EXPECT_EQ(navigation().NavigationStackPeek(), GameState::MainMenu);
        EXPECT_FALSE(hub().bannerCanvas->activeSelf()) << "round " << round;
    }
}

// The music switch, the corner menu's sound button and the sound manager's mute are one
// switch: the game manager's sound-paused flag.
TEST_F(MainMenuTest, TheMusicSwitchPausesSoundAndTheCornerMenuShowsIt) {
    startGame();
    EXPECT_TRUE(isActive("MusicSwitch/MusicOn"));
    EXPECT_FALSE(isActive("MusicSwitch/MusicOff"));
    tap("MusicSwitch/MusicOn");
    EXPECT_TRUE(manager().isSoundPaused);
    EXPECT_FALSE(SoundManager::Instance()->isSound);
    EXPECT_TRUE(isActive("MusicSwitch/MusicOff"));
    EXPECT_FALSE(isActive("MusicSwitch/MusicOn"));

    tap("MainMenuPanel/PlayButton");
    // The sound was paused on the menu, so a corner menu opened later has to start from the flag
    // and not from a default picture.
    EXPECT_EQ(find("SelectionScene/CornerMenu/SoundButton").getComponent<engine::SpriteImage>()->spriteName(),
              "ui/button_mute");
    openCornerMenu("SelectionScene");
    tap("SelectionScene/CornerMenu/SoundButton");
    EXPECT_FALSE(manager().isSoundPaused);
    EXPECT_TRUE(SoundManager::Instance()->isSound);
    pressBack();  // the open corner menu slides in first
    pressBack();
    EXPECT_TRUE(isActive("MusicSwitch/MusicOn"));
}

TEST_F(MainMenuTest, TheCornerMenuGoesHomeAndStartsANewLunchbox) {
    startGame();
    goToToppings("1", "4");
    openCornerMenu("ToppingsScene");
    tap("ToppingsScene/CornerMenu/ReplayButton");
    EXPECT_EQ(navigation().navigationHistory(),
              (std::vector{GameState::MainMenu, GameState::SelectionScene}));
    tap("Shapes/1");
    openCornerMenu("ColorSelection");
    tap("ColorSelection/CornerMenu/HomeButton");
    EXPECT_EQ(navigation().navigationHistory(), std::vector{GameState::MainMenu});
    EXPECT_TRUE(isActive("Camera/MainMenuPanel"));
    // An unknown state name is reported as one error and leaves the history as it was.
    navigation().call("PopMenuToState", std::string("Nowhere"));
    EXPECT_EQ(errorCount(), 1u);
    EXPECT_EQ(navigation().navigationHistory(), std::vector{GameState::MainMenu});
}

TEST_F(MainMenuTest, TheBackButtonsStepBackOneScreen) {
    startGame();
    tap("MainMenuPanel/PlayButton");
    tap("Shapes/1");
    tap("ColorSelection/CornerMenu/BackButton");
    EXPECT_EQ(navigation().NavigationStackPeek(), GameState::SelectionScene);
    tap("SelectionScene/CornerMenu/BackButton");
    EXPECT_EQ(navigation().NavigationStackPeek(), GameState::MainMenu);
}

}  // namespace
}  // namespace tiffinora
