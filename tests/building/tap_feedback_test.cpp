/*
 * Taps cards, category buttons, slots and locked shapes as a player would and checks what comes
 * back: the sounds recorded while the tap ran, the text on the screen's sign, shaking, pressed
 * scale and particle counts. The sign, the shaking and the particles are short-lived, so tests
 * read them soon after their cause and then step time on to see them end. Whether a rewarded video
 * is ready decides which answer a lock gives, so tests that need one wait for it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/ui/touch_target.h"
#include "presentation/emit_shine_particles.h"
#include "presentation/pressed_look.h"
#include "presentation/shake.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

// What a child sees and hears for its taps on the toppings screen, through the UI input and
// the recording audio server.
class TapFeedbackTest : public testing::ScreensFixture {
  protected:
    // A test body starts on the toppings screen with shape 1 in colour 1; tests that need other
    // launch settings or another screen use the second fixture below.
    void SetUp() override {
        startGame();
        goToToppings("1", "1");
    }
};

TEST_F(TapFeedbackTest, ALockWithNoVideoShakesSaysSoAndIsNeverSilent) {
    // Nothing waits for a video here, so the tap comes before one has loaded.
    const std::vector<std::string> sounds = soundsOf([&] { tap("BurgersGrid/Grid/3"); });
    EXPECT_TRUE(contains(sounds, "sounds/nope")) << "no video loaded yet";
    EXPECT_TRUE(find("BurgersGrid/Grid/3").getComponent<Shake>()->isShaking());
    EXPECT_EQ(signText("ToppingsScene"), "No video right now");
    EXPECT_TRUE(isActive("ToppingsScene/Sign/Text"));
    stepSeconds(2);
    EXPECT_EQ(signText("ToppingsScene"), "");
    EXPECT_FALSE(find("BurgersGrid/Grid/3").getComponent<Shake>()->isShaking());
    EXPECT_FALSE(slot("BurgersSlot").activeSelf());
}

TEST_F(TapFeedbackTest, ALockWithAVideoReadyOffersItWithoutTheSign) {
    // An assertion, not an expectation: without a video the tap would take the other path, and the
    // checks below would mislead.
    ASSERT_TRUE(waitForRewardedVideo());
    const std::vector<std::string> sounds = soundsOf([&] { tap("BurgersGrid/Grid/3"); });
    EXPECT_FALSE(contains(sounds, "sounds/nope"));
    EXPECT_EQ(signText("ToppingsScene"), "");
    stepSeconds(3);  // the sandbox video plays to its end
    EXPECT_FALSE(below("BurgersGrid/Grid/3", "Lock").activeSelf());
    // The video takes about two seconds of the three, so the shine is about one second old here
    // and has not faded yet.
    EXPECT_GT(EmitShineParticles::Instance()->particlesShown(), 0) << "the opened lock shines";
}

TEST_F(TapFeedbackTest, CardsAndCategoryButtonsGiveUnderTheFingerAndTheShownCategoryIsMarked) {
    for (const char* path : {"BurgersGrid/Grid/1", "Buttons1/ChipsButton"}) {
        engine::SceneObject& object = find(path);
        // Read before the press, so the test needs no fixed size: smaller while held, back to this
        // value after release.
        const float rest = object.transform().localScale().x;
        finger(engine::PointerPhase::Down, engine::designCentreOf(object));
        EXPECT_TRUE(object.getComponent<PressedLook>()->isPressedLook()) << path;
        EXPECT_LT(object.transform().localScale().x, rest) << path;
        finger(engine::PointerPhase::Up, engine::designCentreOf(object));
        EXPECT_FLOAT_EQ(object.transform().localScale().x, rest) << path;
    }
    // No tap is needed before this: the press and release of ChipsButton in the loop already chose
    // the chips category.
    EXPECT_TRUE(isActive("Buttons1/ChipsMark"));
    EXPECT_FALSE(isActive("Buttons1/BurgersMark"));
    tap("Buttons1/AdonsButton");
    EXPECT_TRUE(isActive("Buttons1/AdonsMark"));
    EXPECT_FALSE(isActive("Buttons1/ChipsMark"));
}

TEST_F(TapFeedbackTest, TappingFoodInTheBoxTakesItOutWithTheDeleteSound) {
    tap("BurgersGrid/Grid/1");
    ASSERT_TRUE(slot("BurgersSlot").activeSelf());
    stepSeconds(0.5);  // the pop-in ends
    const std::vector<std::string> sounds = soundsOf([&] { tap("Slots/BurgersSlot"); });
    // The whole list is compared, so a click or a second sound beside the delete sound would fail
    // too.
    EXPECT_EQ(sounds, std::vector<std::string>{"sounds/delete"});
    EXPECT_FALSE(slot("BurgersSlot").activeSelf());
    tap("BurgersGrid/Grid/1");
    EXPECT_TRUE(slot("BurgersSlot").activeSelf()) << "and the child picks again";
}

TEST_F(TapFeedbackTest, TheFinishedBoxIsCelebratedWithItsSoundsAndMusic) {
    tap("BurgersGrid/Grid/1");
    // Tapped outside soundsOf, so only the sounds of the button that finishes the box are
    // collected.
    tap("NextButton1");
    const std::vector<std::string> sounds = soundsOf([&] { tap("NextButton2"); });
    for (const char* sound : {"sounds/success", "sounds/yummy", "sounds/music_end", "sounds/chime"}) {
        EXPECT_TRUE(contains(sounds, sound)) << sound;
    }
    EXPECT_GT(EmitShineParticles::Instance()->particlesShown(), 10);
    stepSeconds(3);
    EXPECT_EQ(EmitShineParticles::Instance()->particlesShown(), 0) << "the confetti fades away";
}

TEST_F(TapFeedbackTest, BuildingHasItsMusicAndTheMenuItsTune) {
    openCornerMenu("ToppingsScene");
    // Home must come first: it leads to the main menu, where the Play button tapped next is.
    const std::vector<std::string> home = soundsOf([&] { tap("ToppingsScene/CornerMenu/HomeButton"); });
    EXPECT_TRUE(contains(home, "sounds/music_menu"));
    const std::vector<std::string> play = soundsOf([&] { tap("MainMenuPanel/PlayButton"); });
    EXPECT_TRUE(contains(play, "sounds/music_game"));
}

}  // namespace
}  // namespace tiffinora

namespace tiffinora {
namespace {

// A locked item whose video is left before its end, and the locked shapes: the same shake,
// soft sound and sign as a locked item with no video, never silence.
class LockedFeedbackTest : public testing::ScreensFixture {};

TEST_F(LockedFeedbackTest, AVideoLeftBeforeItsEndSaysItMustBeWatchedAndUnlocksNothing) {
    startGame({"ads.sandbox.user=skip"});
    goToToppings("1", "1");
    ASSERT_TRUE(waitForRewardedVideo());
    tap("BurgersGrid/Grid/3");
    EXPECT_EQ(signText("ToppingsScene"), "") << "the video is on";
    // The sandbox video is skipped when it ends, two seconds on.
    const std::vector<std::string> sounds = soundsOf([&] {
        // Steps frame by frame and stops on the first one with text, while the shake is still
        // running; 180 frames is the limit, so a sign that never appears fails the checks instead
        // of hanging.
        for (int frame = 0; frame < 180 && signText("ToppingsScene").empty(); ++frame) {
            step();
        }
    });
    EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), "sounds/nope") != sounds.end());
    EXPECT_EQ(signText("ToppingsScene"), "Watch the whole video to unlock");
    EXPECT_TRUE(find("BurgersGrid/Grid/3").getComponent<Shake>()->isShaking());
    stepSeconds(0.1);
    EXPECT_TRUE(below("BurgersGrid/Grid/3", "Lock").activeSelf());
    EXPECT_FALSE(audio.globalPause()) << "the game's sound is back";
}

TEST_F(LockedFeedbackTest, ALockedShapeWithNoVideoShakesAndSaysSo) {
    startGame();
    tap("MainMenuPanel/PlayButton");
    const std::vector<std::string> sounds = soundsOf([&] { tap("SelectionScene/Shapes/4"); });
    EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), "sounds/nope") != sounds.end());
    EXPECT_TRUE(find("Shapes/4").getComponent<Shake>()->isShaking());
    EXPECT_EQ(signText("SelectionScene"), "No video right now");
    stepSeconds(2);
    EXPECT_EQ(signText("SelectionScene"), "");
    EXPECT_TRUE(isActive("SelectionScene/Shapes/4")) << "still on the shape panel";
}

TEST_F(LockedFeedbackTest, ALockedShapeWhoseVideoIsLeftSaysItMustBeWatched) {
    startGame({"ads.sandbox.user=close"});
    tap("MainMenuPanel/PlayButton");
    ASSERT_TRUE(waitForRewardedVideo());
    tap("SelectionScene/Shapes/4");
    // Two and a half seconds cover the two-second video and leave the sign about half a second
    // old; after two seconds it would be gone, as the test above shows.
    stepSeconds(2.5);
    EXPECT_EQ(signText("SelectionScene"), "Watch the whole video to unlock");
    EXPECT_TRUE(below("Shapes/4", "Lock").activeSelf());
}

}  // namespace
}  // namespace tiffinora
