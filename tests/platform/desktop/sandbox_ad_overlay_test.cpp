/*
 * Drives the sandbox ad overlay as a game frame would: show an ad, pass input through filter, and
 * look at what is left for the scene and which outcome the callback reported. The fixture collects
 * outcomes in order, so a test can tell a missing answer from a repeated one. While an ad shows,
 * the overlay takes the taps and keys; without one, the same input comes back unchanged. Drawing
 * is checked from the texts in the draw list, with no renderer involved.
 */
#include "platform/desktop/sandbox_ad_overlay.h"
#include "platform/standins/english_translator.h"
#include "tests/support/test_name.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

class SandboxAdOverlayTest : public ::testing::Test {
  protected:
    // The callback captures the fixture and appends, so outcomes from several ads in one test pile
    // up until the test clears them.
    void showAd(double seconds = 5) {
        overlay.show({"Sandbox", "rewarded video", "Toppings", seconds},
                     [this](AdOutcome outcome) { outcomes.push_back(outcome); });
    }
    // Finger down and up arrive in a single frame at the same point, which is enough for a full
    // press. The result is what the scene below would receive.
    FrameInput tapAt(Vec2 point) {
        FrameInput input;
        input.pointer = {{PointerPhase::Down, point, 0}, {PointerPhase::Up, point, 0}};
        return overlay.filter(input);
    }

    SandboxAdOverlay overlay;
    std::vector<AdOutcome> outcomes;
};

struct ButtonCase {
    // A function pointer rather than a Rect, so the button's place is asked for when the test
    // runs.
    Rect (*button)();
    AdOutcome outcome;
};

class SandboxAdOverlayButtonTest : public SandboxAdOverlayTest,
                                   public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(SandboxAdOverlayButtonTest, EachButtonEndsTheAdWithItsOutcome) {
    showAd();
    EXPECT_TRUE(overlay.isShowing());
    const FrameInput passed = tapAt(GetParam().button().centre());
    EXPECT_TRUE(passed.pointer.empty()) << "the scene below sees nothing";
    EXPECT_FALSE(overlay.isShowing());
    // Comparing the whole vector also proves that the callback ran exactly once.
    EXPECT_EQ(outcomes, (std::vector<AdOutcome>{GetParam().outcome}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, SandboxAdOverlayButtonTest,
                         ::testing::Values(ButtonCase{&SandboxAdOverlay::watchButton, AdOutcome::Completed},
                                           ButtonCase{&SandboxAdOverlay::skipButton, AdOutcome::Skipped},
                                           ButtonCase{&SandboxAdOverlay::closeButton, AdOutcome::Closed}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) {
                             switch (info.param.outcome) {
                                 case AdOutcome::Completed:
                                     return std::string("Watch");
                                 case AdOutcome::Skipped:
                                     return std::string("Skip");
                                 case AdOutcome::Closed:
                                     return std::string("Close");
                             }
                             return std::to_string(info.index);
                         });

TEST_F(SandboxAdOverlayTest, TheCountdownRunningOutCountsAsWatched) {
    showAd(1);
    FrameInput frame;
    // Quarters are exact in binary, so three steps from 1 leave exactly 0.25 and the fourth
    // reaches zero.
    frame.deltaSeconds = 0.25;
    for (int i = 0; i < 3; ++i) {
        overlay.filter(frame);
    }
    EXPECT_TRUE(outcomes.empty());
    EXPECT_DOUBLE_EQ(overlay.secondsLeft(), 0.25);
    tapAt({0, 600});  // a tap beside the buttons does nothing
    EXPECT_TRUE(overlay.isShowing());
    overlay.filter(frame);
    EXPECT_EQ(outcomes, (std::vector<AdOutcome>{AdOutcome::Completed}));
}

TEST_F(SandboxAdOverlayTest, TheBackKeyClosesAndWithoutAnAdInputPassesThrough) {
    showAd();
    FrameInput back;
    back.backKeyDown = true;
    // The key press that closes the ad is swallowed, so the scene does not also act on it. The
    // same input sent again, with no ad left, passes through.
    EXPECT_FALSE(overlay.filter(back).backKeyDown);
    EXPECT_EQ(outcomes, (std::vector<AdOutcome>{AdOutcome::Closed}));
    EXPECT_TRUE(overlay.filter(back).backKeyDown);
    EXPECT_EQ(tapAt({0, 0}).pointer.size(), 2u);
}

TEST_F(SandboxAdOverlayTest, KeysMoveAnOutlineBetweenTheButtonsAndPressTheOutlinedOne) {
    const auto key = [&](NavigationKey which) {
        FrameInput input;
        input.keys = {{which, true}, {which, false}};
        return overlay.filter(input);
    };
    struct Case {
        std::vector<NavigationKey> moves;
        AdOutcome outcome;
    };
    // Moves are counted after the first Down, which merely reveals the outline on watch. The
    // results agree with a ring of watch, skip, close: Up from watch wraps to close, and three
    // Downs return to watch, from where Left wraps to close.
    const Case cases[] = {
        {{}, AdOutcome::Completed},
        {{NavigationKey::Down}, AdOutcome::Skipped},
        {{NavigationKey::Down, NavigationKey::Right}, AdOutcome::Closed},
        {{NavigationKey::Up}, AdOutcome::Closed},
        {{NavigationKey::Down, NavigationKey::Down, NavigationKey::Down, NavigationKey::Left},
         AdOutcome::Closed},
    };
    for (const Case& c : cases) {
        // The closing taps at the end of the previous round also reported Closed, so the record
        // has to start empty here.
        outcomes.clear();
        showAd();
        EXPECT_EQ(overlay.focusedButton(), std::nullopt) << "no outline before a key";
        key(NavigationKey::Down);
        ASSERT_EQ(overlay.focusedButton(), std::optional<std::size_t>(0))
            << "the first key shows it on watch";
        for (const NavigationKey move : c.moves) {
            key(move);
        }
        EXPECT_TRUE(key(NavigationKey::Press).keys.empty()) << "the scene below sees nothing";
        EXPECT_FALSE(overlay.isShowing());
        EXPECT_EQ(outcomes, (std::vector<AdOutcome>{c.outcome}));
        // The outline stays shown for the next ad, until a finger goes down.
        showAd();
        EXPECT_EQ(overlay.focusedButton(), std::optional<std::size_t>(0));
        // This tap does two jobs: it ends the ad and, being a finger, hides the outline that the
        // next ad would otherwise show.
        tapAt(SandboxAdOverlay::closeButton().centre());
        showAd();
        EXPECT_EQ(overlay.focusedButton(), std::nullopt);
        tapAt(SandboxAdOverlay::closeButton().centre());
    }
    EXPECT_EQ(key(NavigationKey::Press).keys.size(), 2u) << "without an ad the keys pass through";
}

TEST_F(SandboxAdOverlayTest, TheAnswerMayShowTheNextAd) {
    // The callback shows a new ad while the old one is still reporting. The overlay must have let
    // go of the finished ad before calling, or its clean-up would wipe out the new one. The second
    // ad uses the plain callback, so the chain ends at Closed.
    overlay.show({"Sandbox", "interstitial", "", 5}, [this](AdOutcome outcome) {
        outcomes.push_back(outcome);
        showAd();
    });
    tapAt(SandboxAdOverlay::skipButton().centre());
    EXPECT_TRUE(overlay.isShowing());
    tapAt(SandboxAdOverlay::closeButton().centre());
    EXPECT_EQ(outcomes, (std::vector<AdOutcome>{AdOutcome::Skipped, AdOutcome::Closed}));
}

TEST_F(SandboxAdOverlayTest, DrawsWhatItIsTheCountdownAndTheButtons) {
    DrawList list;
    overlay.draw(list, "", EnglishTranslator());
    // With no ad, draw adds nothing, so the same list can be reused below.
    EXPECT_TRUE(list.commands().empty());
    showAd(3);
    overlay.draw(list, "", EnglishTranslator());
    std::vector<std::string> texts;
    for (const DrawCommand& command : list.commands()) {
        if (command.kind == DrawCommand::Kind::Text) {
            texts.push_back(command.text);
        }
    }
    for (const char* expected :
         {"Test ad", "rewarded video from Sandbox", "3", "Watch to the end", "Skip", "Close"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
}

TEST_F(SandboxAdOverlayTest, TheCountdownNamesItsUnitInTheRightNumber) {
    // The number is rounded up, so 0.4 seconds still reads 1 and the ad does not show 0 while
    // running. The unit follows the number shown: 0.4 gives \"1\" and \"second left\".
    const struct {
        double seconds;
        const char* number;
        const char* unit;
    } cases[] = {{5, "5", "seconds left"},
                 {2, "2", "seconds left"},
                 {1, "1", "second left"},
                 {0.4, "1", "second left"}};
    for (const auto& each : cases) {
        showAd(each.seconds);
        DrawList list;
        overlay.draw(list, "", EnglishTranslator());
        std::vector<std::string> texts;
        for (const DrawCommand& command : list.commands()) {
            if (command.kind == DrawCommand::Kind::Text) {
                texts.push_back(command.text);
            }
        }
        const auto number = std::find(texts.begin(), texts.end(), each.number);
        ASSERT_NE(number, texts.end()) << each.seconds;
        // The unit is looked for right after the number, so this relies on the overlay drawing the
        // two texts one after the other.
        ASSERT_NE(number + 1, texts.end()) << each.seconds;
        EXPECT_EQ(*(number + 1), each.unit) << each.seconds;
        tapAt(SandboxAdOverlay::closeButton().centre());
    }
}

}  // namespace
}  // namespace engine
