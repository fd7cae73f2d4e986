/*
 * Builds two boxes one after the other in a single run and checks that the second one carries
 * nothing over from the first. SetUp starts the game, so each test body begins at the main menu,
 * and each test runs once per navigation mode. The checks compare full lists of switched-on
 * children, so a leftover fails them just as a missing object does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "navigation/game_navigation_controller.h"
#include "platform/scene/scene.h"
#include "platform/ui/sprite_image.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

using GameState = GameNavigationController::GameState;

// A child builds one box, goes home and builds another, with the panels copied on every show
// (Templates) or the same panel objects switched on and off (Objects).
class SecondBoxTest : public testing::ScreensFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        // Opens shape 2 before the game starts; a tap on a locked shape would ask for a video and
        // never reach the colour panel.
        prefs->setString("2_Lunchbox2", "False");
        startGame({std::string("game.navigationMode=") + GetParam()});
    }
    // Names come back in scene order, so the expected lists depend on the order of the children as
    // well as on which are on.
    std::vector<std::string> activeChildren(std::string_view path) const {
        std::vector<std::string> names;
        const engine::SceneObject& parent = find(path);
        for (std::size_t i = 0; i < parent.childCount(); ++i) {
            if (parent.child(i)->activeSelf()) {
                names.push_back(parent.child(i)->name());
            }
        }
        return names;
    }
    std::string soundFace(std::string_view panel) const {
        return below(panel, "CornerMenu/SoundButton").getComponent<engine::SpriteImage>()->spriteName();
    }
    // Needs the toppings panel with its first category showing. The ASSERT ends only this helper,
    // not the test that called it.
    void finishBox() {
        tap("BurgersGrid/Grid/1");
        tap("NextButton1");
        tap("NextButton2");
        ASSERT_TRUE(isActive("FinalButtons/HomeButton"));
    }
};

TEST_P(SecondBoxTest, TheSecondBoxStartsFromTheChoicesMadeForIt) {
    // Shape 1 in colour 2 shares nothing with the later shape 2 in colour 5, so any leftover
    // shows.
    goToToppings("1", "2");
    finishBox();
    tap("FinalButtons/HomeButton");
    ASSERT_EQ(navigation().navigationHistory(), std::vector{GameState::MainMenu});

    tap("MainMenuPanel/PlayButton");
    tap("Shapes/2");
    EXPECT_EQ(activeChildren("Camera/ColorSelection"),
              (std::vector<std::string>{"Background", "Title", "ColorGrid2", "HintHand", "CornerMenu"}))
        << "only the second shape's colours";
    tap("ColorGrid2/5");

    EXPECT_EQ(activeChildren("ToppingsScene/LunchboxArea"), (std::vector<std::string>{"Lunchbox2", "Slots"}));
    EXPECT_EQ(activeChildren("LunchboxArea/Lunchbox2"), std::vector<std::string>{"5"});
    EXPECT_TRUE(activeChildren("LunchboxArea/Slots").empty()) << "an empty box";
    for (const char* shown : {"Buttons1", "NextButton1", "SideGrids/BurgersGrid"}) {
        EXPECT_TRUE(isActive(std::string("ToppingsScene/") + shown)) << shown;
    }
    for (const char* hidden : {"Buttons2", "NextButton2", "FinalButtons"}) {
        EXPECT_FALSE(isActive(std::string("ToppingsScene/") + hidden)) << hidden;
    }
    finishBox();
}

TEST_P(SecondBoxTest, EveryCornerMenuShowsTheSoundSwitchAsItIsNow) {
    tap("MainMenuPanel/PlayButton");
    openCornerMenu("SelectionScene");
    tap("SelectionScene/CornerMenu/SoundButton");
    EXPECT_EQ(soundFace("Camera/SelectionScene"), "ui/button_mute");
    pressBack();  // the open corner menu slides in first
    pressBack();
    step();
    // Sound comes back on from a different panel, so the selection panel must refresh its own
    // button when shown again.
    tap("MainMenuPanel/MusicSwitch/MusicOff");
    tap("MainMenuPanel/PlayButton");
    EXPECT_EQ(soundFace("Camera/SelectionScene"), "ui/button_sound");
}

INSTANTIATE_TEST_SUITE_P(Modes, SecondBoxTest, ::testing::Values("Templates", "Objects"));

}  // namespace
}  // namespace tiffinora
