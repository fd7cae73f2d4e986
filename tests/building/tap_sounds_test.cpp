/*
 * Counts the click sounds of single taps, so a silent button and one that clicks twice both fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

constexpr const char* kClick = "sounds/click";

// What the player hears, through the recording audio server, for taps through the hit test.
class TapSoundsTest : public testing::ScreensFixture {
  protected:
    std::vector<std::string> tapSounds(std::string_view path) {
        return soundsOf([&] { tap(path); });
    }
    static long clicks(const std::vector<std::string>& sounds) {
        return std::count(sounds.begin(), sounds.end(), kClick);
    }
};

TEST_F(TapSoundsTest, EveryTapOfABoxClicksExactlyOnce) {
    startGame();
    // The order matters: the taps follow one path through the game, from Play over shape 1 and
    // colour 2 to the last Home button, and cannot be shuffled.
    for (const char* path :
         {"MainMenuPanel/PlayButton", "Shapes/1", "ColorGrid1/2", "ChipsButton", "ChipsGrid/NextArrow",
          "NextButton1", "NextButton2", "FinalButtons/HomeButton"}) {
        EXPECT_EQ(clicks(tapSounds(path)), 1) << path;
    }
}

TEST_F(TapSoundsTest, TheCornerMenusHomeClicksOnceOnEveryScreen) {
    startGame();
    tap("MainMenuPanel/PlayButton");
    // Opened outside tapSounds, so a click from opening the menu is not counted with that of Home.
    openCornerMenu("SelectionScene");
    EXPECT_EQ(clicks(tapSounds("SelectionScene/CornerMenu/HomeButton")), 1);
    goToToppings("1", "1");
    openCornerMenu("ToppingsScene");
    EXPECT_EQ(clicks(tapSounds("ToppingsScene/CornerMenu/HomeButton")), 1);
    EXPECT_TRUE(isActive("Camera/MainMenuPanel"));
}

}  // namespace
}  // namespace tiffinora
