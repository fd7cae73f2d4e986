/*
 * Checks the gate's question maker by itself, then the gate inside a running game. The game tests
 * tap a button that leads out, read the question the gate is asking, and answer or close it. What
 * urlOpener has recorded by then shows whether an address was opened, so an empty list is the
 * proof that the gate held.
 */
#include "services/parental_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "hub/qv_utilities.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/label.h"
#include "platform/ui/touch_target.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

using Opened = std::vector<std::string>;

TEST(ParentalGateQuestion, AsksAProductInWordsWithThreeDifferentAnswersOneOfThemRight) {
    // The fixed seed makes the 500 draws the same on every run with a given standard library, and
    // that many draws let `places` collect each position the right answer can take.
    std::mt19937 random(7);
    std::set<std::size_t> places;
    for (int i = 0; i < 500; ++i) {
        const ParentalGate::Question q = ParentalGate::makeQuestion(random);
        ASSERT_GE(q.left, 3);
        ASSERT_LE(q.left, 9);
        ASSERT_GE(q.right, 3);
        ASSERT_LE(q.right, 9);
        // The place is used as an index on the next line, so a wrong one has to end the test here.
        // With 6 and 7 drawn, the answer at that place must be 42.
        ASSERT_LT(q.rightAnswer, ParentalGate::kAnswerCount);
        EXPECT_EQ(q.answers[q.rightAnswer], q.left * q.right);
        // A set drops duplicates, so it has kAnswerCount members only if no two answers are equal.
        std::set<int> distinct(q.answers.begin(), q.answers.end());
        EXPECT_EQ(distinct.size(), ParentalGate::kAnswerCount) << q.text;
        EXPECT_TRUE(std::none_of(q.text.begin(), q.text.end(), [](char c) { return std::isdigit(c) != 0; }))
            << "the numbers are written in words: " << q.text;
        places.insert(q.rightAnswer);
    }
    EXPECT_EQ(places.size(), ParentalGate::kAnswerCount) << "the right answer is on any of the buttons";
}

// Compares five questions in a row, not one, so the two generators must also stay in step after
// each question has drawn its numbers.
TEST(ParentalGateQuestion, TheSameSeedGivesTheSameQuestions) {
    std::mt19937 first(42);
    std::mt19937 second(42);
    for (int i = 0; i < 5; ++i) {
        const ParentalGate::Question a = ParentalGate::makeQuestion(first);
        const ParentalGate::Question b = ParentalGate::makeQuestion(second);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.answers, b.answers);
    }
}

// The gate in the whole game, answered through the hit test as a finger would.
class ParentalGateTest : public testing::ScreensFixture {
  protected:
    const ParentalGate& gate() const { return *hub().parentalGate; }
    // Answers are indexed from 0 and buttons numbered from 1. The wrong choice is the next answer,
    // wrapping round: with rightAnswer 2, true gives Answer3 and false gives (2 + 1) % 3 = 0, so
    // Answer1. Call it only once the gate is asking, since it reads the current question.
    std::string answerButton(bool right) const {
        const std::size_t index =
            right ? gate().question().rightAnswer : (gate().question().rightAnswer + 1) % 3;
        return "ParentalGate/Answer" + std::to_string(index + 1);
    }
    std::string shownText(std::string_view path) const {
        return find(path).getComponent<engine::Label>()->text();
    }
};

TEST_F(ParentalGateTest, ALinkOutOpensOnlyAfterTheRightAnswer) {
    startGame();
    tap("MainMenuPanel/MoreGamesButton");
    ASSERT_TRUE(isActive("ParentalGate"));
    EXPECT_EQ(urlOpener.opened(), Opened{});
    EXPECT_EQ(shownText("ParentalGate/Text_Question"), gate().question().text);
    for (std::size_t i = 0; i < ParentalGate::kAnswerCount; ++i) {
        EXPECT_EQ(shownText("ParentalGate/Answer" + std::to_string(i + 1) + "/Text"),
                  std::to_string(gate().question().answers[i]));
    }

    // A wrong answer closes the gate instead of asking again, which is why the button has to be
    // tapped a second time before the right answer can be given.
    tap(answerButton(false));
    EXPECT_FALSE(isActive("ParentalGate"));
    EXPECT_EQ(urlOpener.opened(), Opened{}) << "a wrong answer opens nothing";
    EXPECT_TRUE(isActive("Camera/MainMenuPanel")) << "the game goes on where it was";

    tap("MainMenuPanel/MoreGamesButton");
    tap(answerButton(true));
    EXPECT_FALSE(isActive("ParentalGate"));
    EXPECT_EQ(urlOpener.opened(), Opened{"market://search?q=pub:Glimmerkeep"});
}

TEST_F(ParentalGateTest, TheCloseButtonOpensNothingAndALateAnswerIsNoApproval) {
    startGame({"game.parentalGateSeed=5"});
    tap("MainMenuPanel/FeedbackButton");
    // Kept before the gate is closed, for the late answer below. That call takes the button's
    // number as text, so index 2 is sent as "3".
    const std::size_t right = gate().question().rightAnswer;
    tap("ParentalGate/Button_Close");
    EXPECT_FALSE(isActive("ParentalGate"));
    EXPECT_EQ(urlOpener.opened(), Opened{});

    // The right answer to the closed question, arriving late (a script's tap): nothing opens.
    hub().parentalGate->Button_AnswerClicked(std::to_string(right + 1));
    step();
    EXPECT_EQ(urlOpener.opened(), Opened{});

    tap("MainMenuPanel/PlayButton");
    EXPECT_TRUE(isActive("Camera/SelectionScene")) << "the game takes taps again";
}

TEST_F(ParentalGateTest, AFixedSeedAsksTheSameQuestionsEveryRun) {
    startGame({"game.parentalGateSeed=5"});
    tap("MainMenuPanel/FeedbackButton");
    // A copy of the text, so it can still be compared after the restart; gate() then looks the
    // gate up afresh through the hub.
    const std::string first = gate().question().text;
    restart();
    tap("MainMenuPanel/FeedbackButton");
    EXPECT_EQ(gate().question().text, first);
}

TEST_F(ParentalGateTest, TheGateCoversTheScreenSoNothingBelowItTakesATap) {
    startGame();
    tap("MainMenuPanel/MoreGamesButton");
    engine::SceneObject& play = find("MainMenuPanel/PlayButton");
    const engine::TouchTarget hit = engine::findTouchTarget(*scene, engine::designCentreOf(play));
    // No button alone could also mean that the touch met nothing. The object checked next shows
    // that the gate itself took it.
    EXPECT_EQ(hit.button, nullptr);
    EXPECT_EQ(hit.object, &find("QVUtilities/ParentalGate"));
}

TEST_F(ParentalGateTest, TheAnswersAndTheCloseButtonAreDrawnOverTheCard) {
    startGame();
    tap("MainMenuPanel/MoreGamesButton");
    engine::DrawList list;
    engine::buildDrawList(*scene, list);
    // The position in drawing order of the picture `sprite` drawn at the middle of `object`.
    const auto drawnAt = [&](const engine::SceneObject& object, std::string_view sprite) {
        const engine::Vec2 centre = engine::designCentreOf(object);
        const auto& commands = list.commands();
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const engine::DrawCommand& c = commands[i];
            // A match needs the sprite's name and a centre within 1 unit on both axes, because the
            // same picture may be drawn elsewhere on the screen.
            if (c.kind == engine::DrawCommand::Kind::Texture && c.texture &&
                c.texture->name.find(sprite) != std::string::npos && std::abs(c.centre.x - centre.x) < 1 &&
                std::abs(c.centre.y - centre.y) < 1) {
                return static_cast<long>(i);
            }
        }
        // ASSERT cannot be used in a lambda that returns a value, so the failure is recorded here
        // and -1 only lets the comparisons go on.
        ADD_FAILURE() << sprite << " is not drawn at " << object.path();
        return -1L;
    };
    const long card = drawnAt(find("ParentalGate/Panel"), "panel_message");
    for (std::size_t i = 1; i <= ParentalGate::kAnswerCount; ++i) {
        EXPECT_GT(drawnAt(find("ParentalGate/Answer" + std::to_string(i)), "tile"), card) << "answer " << i;
    }
    EXPECT_GT(drawnAt(find("ParentalGate/Button_Close"), "button_close"), card);
}

TEST_F(ParentalGateTest, EveryWayOutAsksFirst) {
    startGame();
    // Closes the gate again after checking it, since an open gate would take the tap meant for the
    // next button.
    const auto asks = [&](const std::string& what) {
        EXPECT_TRUE(isActive("ParentalGate")) << what;
        EXPECT_EQ(urlOpener.opened(), Opened{}) << what;
        tap("ParentalGate/Button_Close");
    };
    for (const char* button :
         {"MainMenuPanel/MoreGamesButton", "MainMenuPanel/FeedbackButton", "MainMenuPanel/PrivacyButton"}) {
        tap(button);
        asks(button);
    }
    // The last two buttons belong to the finished box, which is reached by passing both sets of
    // toppings.
    goToToppings("1", "1");
    tap("NextButton1");
    tap("NextButton2");
    for (const char* button : {"FinalButtons/RateButton", "FinalButtons/MoreFunButton"}) {
        tap(button);
        asks(button);
    }
    // The hub is called directly here, with no button tapped, so the gate must guard the call
    // itself and not just the menu buttons.
    hub().RateGame(false);
    asks("the rating prompt");
}

TEST_F(ParentalGateTest, TheSettingOffOpensAtOnce) {
    startGame({"game.parentalGate=off"});
    tap("MainMenuPanel/FeedbackButton");
    EXPECT_FALSE(isActive("ParentalGate"));
    EXPECT_EQ(urlOpener.opened(), Opened{"market://details?id=com.glimmerkeep.tiffinora"});
}

// An unreadable setting falls back to the stricter choice: the error is logged and the link still
// asks first.
TEST_F(ParentalGateTest, ASettingThatIsNeitherOnNorOffIsAnErrorAndKeepsTheGate) {
    startGame({"game.parentalGate=maybe"});
    EXPECT_TRUE(log.contains("game.parentalGate is \"maybe\"; it takes on or off, so the gate stays on"));
    tap("MainMenuPanel/FeedbackButton");
    EXPECT_TRUE(isActive("ParentalGate"));
    EXPECT_EQ(urlOpener.opened(), Opened{});
}

TEST_F(ParentalGateTest, WhenNothingOpensTheAddressTheGameSaysSo) {
    urlOpener.failWith("no browser");
    startGame({"game.parentalGate=off"});
    tap("MainMenuPanel/MoreGamesButton");
    step();
    ASSERT_TRUE(isActive("QVUtilities/QVMessagePanel"));
    EXPECT_EQ(shownText("QVMessagePanel/Text_Title"), "Cannot open the page");
    // Only the address is looked for within the message, so the wording around it can change
    // without breaking this test.
    EXPECT_NE(shownText("QVMessagePanel/Text_Message").find("market://search?q=pub:Glimmerkeep"),
              std::string::npos);
    tap("QVMessagePanel/Button_Okay");
    EXPECT_FALSE(isActive("QVUtilities/QVMessagePanel"));
    EXPECT_TRUE(isActive("Camera/MainMenuPanel"));
}

// Follows rateClicked through a store page that failed to open, the publisher's page, and a store
// page that opened. The last must come at the end: once the value is 1, the earlier cases could no
// longer show that they leave it alone.
TEST_F(ParentalGateTest, OnlyAStorePageThatOpenedCountsAsRated) {
    urlOpener.failWith("no store");
    startGame({"game.parentalGate=off"});
    tap("MainMenuPanel/FeedbackButton");
    step();
    // The default of 0 makes a key that was never written read the same as one stored as 0.
    EXPECT_EQ(prefs->getInt("rateClicked", 0), 0);
    tap("QVMessagePanel/Button_Okay");

    urlOpener.failWith("");
    tap("MainMenuPanel/MoreGamesButton");
    step();
    EXPECT_EQ(prefs->getInt("rateClicked", 0), 0) << "the publisher's page is no rating";
    tap("MainMenuPanel/FeedbackButton");
    step();
    EXPECT_EQ(prefs->getInt("rateClicked", 0), 1);
}

}  // namespace
}  // namespace tiffinora
