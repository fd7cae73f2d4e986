// A child's round as a child plays it, fast and with both hands: the finished box stays
// finished, a double tap skips nothing, the sound switch silences everything, the finish
// does not clip, unlocks are heard and seen where they happen, and the finished view rests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "building/toppings_scene.h"
#include "game/game_manager.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigation.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/touch_target.h"
#include "tests/support/mixdown.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

using engine::PointerPhase;

class FinishedRoundTest : public testing::ScreensFixture {
  protected:
    // A finger down and up at `point`, one frame each, however soon after the last tap.
    void fingerTap(engine::Vec2 point) {
        finger(PointerPhase::Down, point);
        finger(PointerPhase::Up, point);
    }
    engine::Vec2 centreOf(std::string_view path) const { return engine::designCentreOf(find(path)); }
    std::vector<engine::RecordingAudioServer::Voice> voicesSince(std::size_t first) const {
        return {audio.voices().begin() + static_cast<long>(first), audio.voices().end()};
    }
};

// --- the finish ----------------------------------------------------------------------------

TEST_F(FinishedRoundTest, TheFinishedBoxKeepsItsFoodWhateverIsTappedOrPressed) {
    startGame();
    finishABox();
    const std::size_t before = audio.voices().size();
    fingerTap(centreOf("Slots/BurgersSlot"));
    fingerTap(centreOf("Slots/ChipsSlot"));
    EXPECT_TRUE(isActive("Slots/BurgersSlot")) << "the food stays";
    EXPECT_TRUE(isActive("Slots/ChipsSlot"));
    for (const auto& voice : voicesSince(before)) {
        EXPECT_NE(voice.clip, "sounds/delete");
    }
    // The keys' path goes from the corner menu to the final buttons, never through the box.
    for (const engine::FocusTarget& target : engine::focusTargets(*scene)) {
        EXPECT_EQ(target.button->object().path().find("/Slots/"), std::string::npos)
            << target.button->object().path();
    }
    // While the box is built, a tap on its food still takes it out.
    tap("FinalButtons/HomeButton");
    goToToppings("1", "1");
    tap("BurgersGrid/Grid/1");
    tap("Slots/BurgersSlot");
    EXPECT_FALSE(isActive("Slots/BurgersSlot"));
}

struct DoubleTapCase {
    const char* name;
    const char* first;     // what the first half of the double tap lands on
    const char* notTaken;  // what must still be on show after the second half
};

class DoubleTapTest : public FinishedRoundTest, public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(DoubleTapTest, TheSecondHalfDoesNotReachWhatTheFirstBroughtUp) {
    startGame();
    tap("MainMenuPanel/PlayButton");
    if (std::string(GetParam().first) == "NextButton1") {
        tap("Shapes/1");
        tap("ColorGrid1/1");
    }
    const engine::Vec2 spot = centreOf(GetParam().first);
    fingerTap(spot);
    fingerTap(spot);  // the second half, a few frames later at the same spot
    step();
    EXPECT_TRUE(isActive(GetParam().notTaken)) << "a step was skipped";
    // A deliberate tap at the same spot a moment later is taken, as ever.
    stepSeconds(0.3);
    fingerTap(spot);
    EXPECT_FALSE(isActive(GetParam().notTaken));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DoubleTapTest,
    ::testing::Values(DoubleTapCase{"TheNextButtons", "NextButton1", "NextButton2"},
                      DoubleTapCase{"AShapeAndTheColourUnderIt", "Shapes/1", "ColorGrid1/1"}),
    [](const ::testing::TestParamInfo<DoubleTapCase>& info) { return std::string(info.param.name); });

TEST_F(FinishedRoundTest, QuickTapsElsewhereAreTakenAtOnce) {
    startGame();
    goToToppings("1", "1");
    tapNow("NextButton1");
    tapNow("Buttons2/MilkButton");
    EXPECT_EQ(shownSideGrids(), std::vector<std::string>{"MilkGrid"});
    tapNow("MilkGrid/Grid/1");
    tapNow("MilkGrid/Grid/1");  // the same card again: its pop-in plays again
    EXPECT_TRUE(isActive("Slots/MilkSlot"));
}

TEST_F(FinishedRoundTest, WithSoundOffNothingIsHeardNotEvenAnUnlockOrTheFinish) {
    startGame();
    tap("MainMenuPanel/MusicSwitch/MusicOn");
    ASSERT_TRUE(waitForRewardedVideo());
    const std::size_t before = audio.voices().size();
    tap("MainMenuPanel/PlayButton");
    tap("Shapes/1");
    tap("ColorGrid1/1");
    tap("BurgersGrid/Grid/2");  // locked: the video plays and the lock opens
    stepSeconds(3);
    ASSERT_EQ(prefs->getString("2_Burger"), "False");
    tap("NextButton1");
    tap("NextButton2");
    stepSeconds(1);
    const auto heard = voicesSince(before);
    std::vector<std::string> clips;
    for (const auto& voice : heard) {
        clips.push_back(voice.clip);
        EXPECT_TRUE(voice.muted) << voice.clip << " is heard with the sound off";
    }
    EXPECT_TRUE(contains(clips, "sounds/chime"));
    EXPECT_TRUE(contains(clips, "sounds/success"));
}

TEST_F(FinishedRoundTest, TheFinishsSoundsSumUnderFullScaleOnTheMixedOutput) {
    startGame();
    goToToppings("1", "1");
    tap("BurgersGrid/Grid/1");
    tap("NextButton1");
    stepSeconds(1);  // the building's taps are over
    const std::size_t before = audio.voices().size();
    const double finish = audio.elapsedSeconds();
    tap("NextButton2");
    const auto started = voicesSince(before);
    ASSERT_GE(started.size(), 4u) << "the click, the fanfare, yummy, the chime and the music";
    // The music playing under the finish is the end music, started by it; the building's
    // music stopped. Every voice still sounding after the finish goes into the mix.
    std::deque<engine::RecordingAudioServer::Voice> sounding;
    for (const auto& voice : audio.voices()) {
        if (audio.isPlaying(voice.id)) {
            sounding.push_back(voice);
        }
    }
    const std::vector<double> mix = engine::testing::mixdown(sounding, resources, finish, 2.0);
    EXPECT_EQ(engine::testing::clippedSamples(mix), 0u);
    double peak = 0;
    for (const double sample : mix) {
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_GT(peak, 8000) << "and it is still heard";
}

TEST_F(FinishedRoundTest, AShapesUnlockChimesAndSparklesOnTheShape) {
    startGame();
    ASSERT_TRUE(waitForRewardedVideo());
    tap("MainMenuPanel/PlayButton");
    tap("Shapes/2");
    const std::vector<std::string> heard = soundsOf([&] { stepSeconds(3); });
    ASSERT_EQ(prefs->getString("2_Lunchbox2"), "False");
    EXPECT_TRUE(contains(heard, "sounds/chime"));
    ASSERT_TRUE(isActive("SelectionScene/Celebration/Particle0")) << "the sparkle flies";
    const engine::Vec2 burst = centreOf("SelectionScene/Celebration");
    const engine::Vec2 shape = centreOf("Shapes/2");
    EXPECT_NEAR(burst.x, shape.x, 1);
    EXPECT_NEAR(burst.y, shape.y, 1);
}

TEST_F(FinishedRoundTest, TheFinishedViewComesToRestOnceItsCelebrationIsOver) {
    startGame();
    finishABox();
    EXPECT_EQ(scene->secondsUntilWork(), 0) << "the celebration moves";
    stepSeconds(toppingsPanel().celebrationSeconds + 1);
    // Only timers are left (the ad service's poll), no behaviour that moves every frame: the
    // window rests between them and draws nothing new.
    EXPECT_GT(scene->secondsUntilWork(), 0) << "nothing moves: no frame to draw";
    EXPECT_TRUE(isActive("FinalButtons/HomeButton"));
    EXPECT_TRUE(isActive("Slots/BurgersSlot"));
    EXPECT_FLOAT_EQ(find("FinalButtons/HomeButton").transform().localScale().x, 1) << "at rest, full size";
    // The next box celebrates again.
    tap("FinalButtons/HomeButton");
    finishABox();
    EXPECT_EQ(scene->secondsUntilWork(), 0);
}

// --- keys and focus --------------------------------------------------------------------------

TEST_F(FinishedRoundTest, TheFocusGoesHomeOnTheFinishedViewAndStaysNearFoodTakenOut) {
    startGame();
    goToToppings("1", "1");
    tap("BurgersGrid/Grid/1");
    const engine::Vec2 food = centreOf("Slots/BurgersSlot");
    tap("Slots/BurgersSlot");          // taken out again
    key(engine::NavigationKey::Down);  // shows the focus
    const engine::Button* near = focusedButton();
    ASSERT_NE(near, nullptr);
    const engine::Vec2 d = engine::designCentreOf(near->object()) - food;
    EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y), 300) << "the focus went to " << near->object().path();
    tap("NextButton1");
    tap("NextButton2");
    key(engine::NavigationKey::Down);  // the first key only shows the focus
    ASSERT_NE(focusedButton(), nullptr);
    EXPECT_EQ(focusedButton()->object().path(), find("FinalButtons/HomeButton").path());
    key(engine::NavigationKey::Press);
    EXPECT_TRUE(isActive("Camera/MainMenuPanel")) << "Return on the finished view goes home";
}

}  // namespace
}  // namespace tiffinora
