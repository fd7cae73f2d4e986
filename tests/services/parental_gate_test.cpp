// Sections, in order (each begins with a "// --- name ---" line):
//   the question                   two factors in words, a two-digit answer
//   in the game                    the pad, the right answer, a wrong one and the rest after it
//   a child at random              taps and keys at random get through well under 1 try in 20
//   what it says and how it looks  what the answer opens, the close button, the card's layers
//   ways out and settings          every link out asks; on, off and what nothing opens
#include "services/parental_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <random>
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

// --- the question ----------------------------------------------------------------------------

TEST(ParentalGateQuestion, AsksAProductInWordsWhoseAnswerHasTwoDigits) {
    // A fixed seed, so every run checks the same 500 questions.
    std::mt19937 random(7);
    std::set<int> answers;
    for (int i = 0; i < 500; ++i) {
        const ParentalGate::Question q = ParentalGate::makeQuestion(random);
        // The ranges alone would allow 3 x 3 = 9, which has one digit; the length check below
        // rules that pair out. What remains runs from 3 x 4 = 12 to 9 x 9 = 81.
        ASSERT_GE(q.left, 3);
        ASSERT_LE(q.left, 9);
        ASSERT_GE(q.right, 3);
        ASSERT_LE(q.right, 9);
        EXPECT_EQ(q.answer, q.left * q.right);
        EXPECT_EQ(std::to_string(q.answer).size(), ParentalGate::kMostDigits) << q.text;
        EXPECT_TRUE(std::none_of(q.text.begin(), q.text.end(), [](char c) { return std::isdigit(c) != 0; }))
            << "the numbers are written in words: " << q.text;
        answers.insert(q.answer);
    }
    // Without 3 x 3 the factors can give 25 different products, as 24 and 36 each come from two
    // pairs. More than 20 of them have to turn up.
    EXPECT_GT(answers.size(), 20u) << "many different answers, none to learn by heart";
}

TEST(ParentalGateQuestion, TheSameSeedGivesTheSameQuestions) {
    // Two generators with equal seeds advance separately. Comparing five questions in a row also
    // shows that each question depends on nothing but the generator passed in.
    std::mt19937 first(42);
    std::mt19937 second(42);
    for (int i = 0; i < 5; ++i) {
        const ParentalGate::Question a = ParentalGate::makeQuestion(first);
        const ParentalGate::Question b = ParentalGate::makeQuestion(second);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.answer, b.answer);
    }
}

// --- in the game -----------------------------------------------------------------------------

// The gate in the whole game, answered through the hit test as a finger would.
class ParentalGateTest : public testing::ScreensFixture {
  protected:
    // Goes through hub() on every call, so no test holds a reference to the gate across a restart.
    const ParentalGate& gate() const { return *hub().parentalGate; }
    std::string shownText(std::string_view path) const {
        // The object at the path must carry a Label, as the result is used unchecked.
        return find(path).getComponent<engine::Label>()->text();
    }
};

TEST_F(ParentalGateTest, ALinkOutOpensOnlyAfterTheRightAnswer) {
    startGame();
    tap("MainMenuPanel/MoreGamesButton");
    ASSERT_TRUE(isActive("ParentalGate"));
    EXPECT_EQ(urlOpener.opened(), Opened{});
    EXPECT_EQ(shownText("ParentalGate/Text_Question"), gate().question().text);
    // Each digit not yet typed shows as an underscore.
    EXPECT_EQ(shownText("ParentalGate/Text_Typed"), "_ _");
    const std::string answer = std::to_string(gate().question().answer);
    // The pad's buttons are named by digit, so the answer's characters pick them: for 42 this taps
    // Digit4.
    tap(std::string("ParentalGate/Digit") + answer[0]);
    EXPECT_EQ(shownText("ParentalGate/Text_Typed"), std::string(1, answer[0]) + " _");
    // With the answer 42 the typed text goes "4", "40", stays "40" at the third digit, returns to
    // "4" on erase and ends as "42". This covers the limit and the erase button on the way to a
    // right answer.
    tap("ParentalGate/Digit0");
    tap("ParentalGate/Digit0");  // the pad takes two digits, no more
    EXPECT_EQ(gate().typed(), std::string(1, answer[0]) + "0");
    tap("ParentalGate/Button_Erase");
    tap(std::string("ParentalGate/Digit") + answer[1]);
    EXPECT_EQ(urlOpener.opened(), Opened{}) << "nothing opens before OK";
    tap("ParentalGate/Button_Okay");
    EXPECT_FALSE(isActive("ParentalGate"));
    EXPECT_EQ(urlOpener.opened(), Opened{"market://search?q=pub:Glimmerkeep"});
}

TEST_F(ParentalGateTest, AWrongAnswerClosesTheCheckAndItRestsBeforeItAsksAgain) {
    startGame();
    tap("MainMenuPanel/MoreGamesButton");
    // False makes the helper give a wrong answer; true, further down, gives the right one.
    answerParentalGate(false);
    EXPECT_FALSE(isActive("ParentalGate"));
    EXPECT_EQ(urlOpener.opened(), Opened{}) << "a wrong answer opens nothing";
    EXPECT_TRUE(isActive("Camera/MainMenuPanel")) << "the game goes on where it was";

    // Asked again at once, it only says that it rests: no question, no pad.
    tap("MainMenuPanel/MoreGamesButton");
    // The gate still appears while it rests, so being active does not mean that it is asking;
    // isResting() tells the two apart.
    ASSERT_TRUE(isActive("ParentalGate"));
    EXPECT_TRUE(gate().isResting());
    EXPECT_FALSE(isActive("ParentalGate/Digit1"));
    EXPECT_FALSE(isActive("ParentalGate/Button_Okay"));
    EXPECT_EQ(shownText("ParentalGate/Text_Question"), "Not quite. Ask again in a moment.");
    // The pad is hidden, so the handlers are called directly. This shows that the rest is kept by
    // the gate itself and not merely by hiding its buttons.
    hub().parentalGate->Button_DigitClicked("1");
    hub().parentalGate->Button_OkayClicked();
    EXPECT_EQ(urlOpener.opened(), Opened{});
    // The resting card has to be closed first, because while it is up it keeps taps from the menu
    // button used below.
    tap("ParentalGate/Button_Close");

    // Waits a little longer than the gate's own setting, so the test follows a changed rest time
    // and does not land on its exact end.
    stepSeconds(gate().restSeconds + 0.1);
    tap("MainMenuPanel/MoreGamesButton");
    EXPECT_FALSE(gate().isResting());
    answerParentalGate(true);
    EXPECT_EQ(urlOpener.opened(), Opened{"market://search?q=pub:Glimmerkeep"});
}

// --- a child at random ---------------------------------------------------------------------

// A child at the check: presses at random, keys or taps, 20 a try, opening it again whenever
// it closes. However the presses fall, well under one try in twenty gets through.
struct RandomChild {
    const char* name;
    // True sends navigation keys, false taps the gate's buttons.
    bool keys;
};

// Takes the helpers from ParentalGateTest and adds the parameter, so the same test body runs once
// for taps and once for keys.
class ParentalGateRandomChildTest : public ParentalGateTest,
                                    public ::testing::WithParamInterface<RandomChild> {};

TEST_P(ParentalGateRandomChildTest, PassesWellUnderOneTryInTwenty) {
    // The seed fixes the questions, and the short rest of 0.5 seconds is covered by the 0.6
    // seconds stepped after each try.
    startGame({"game.parentalGateSeed=3", "game.parentalGateRestSeconds=0.5"});
    // The presses have their own seeded generator, apart from the one behind the questions, so a
    // result can be repeated.
    std::mt19937 random(11);
    const std::vector<std::string> gateButtons = {
        "Digit0", "Digit1", "Digit2", "Digit3",       "Digit4",      "Digit5",      "Digit6",
        "Digit7", "Digit8", "Digit9", "Button_Erase", "Button_Okay", "Button_Close"};
    // Press is listed twice, so two of six keys press the focused button and each direction gets
    // one of six. Moves alone would answer nothing.
    const engine::NavigationKey keys[] = {engine::NavigationKey::Left,  engine::NavigationKey::Right,
                                          engine::NavigationKey::Up,    engine::NavigationKey::Down,
                                          engine::NavigationKey::Press, engine::NavigationKey::Press};
    constexpr int kTries = 150;
    int passed = 0;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // A try passes when the list of opened addresses grows beyond this size. The same
        // comparison ends the presses early.
        const std::size_t opened = urlOpener.opened().size();
        tap("MainMenuPanel/FeedbackButton");
        for (int press = 0; press < 20 && urlOpener.opened().size() == opened; ++press) {
            // Opening the gate again uses up one of the 20 presses, just as a press on the pad
            // does.
            if (!isActive("ParentalGate")) {
                tap("MainMenuPanel/FeedbackButton");
            } else if (GetParam().keys) {
                key(keys[random() % std::size(keys)]);
            } else {
                const std::string& button = gateButtons[random() % gateButtons.size()];
                // During a rest the digits and OK are hidden. A press that picks a hidden button
                // does nothing but still counts.
                if (isActive("ParentalGate/" + button)) {
                    tap("ParentalGate/" + button);
                }
            }
        }
        // Steps once before counting, so that an opening which completes in that step belongs to
        // this try and not to the next.
        step();
        passed += urlOpener.opened().size() == opened ? 0 : 1;
        // A gate left open would cover the menu button that begins the next try.
        if (isActive("ParentalGate")) {
            tap("ParentalGate/Button_Close");
        }
        stepSeconds(0.6);  // the next try begins after any rest
    }
    // In whole numbers this means passed * 100 <= 150, so at most one try of 150 may get through.
    // One in twenty would have allowed seven.
    EXPECT_LE(passed * 100, kTries) << passed << " of " << kTries << " tries got through";
}

INSTANTIATE_TEST_SUITE_P(Presses, ParentalGateRandomChildTest,
                         ::testing::Values(RandomChild{"Taps", false}, RandomChild{"Keys", true}),
                         [](const ::testing::TestParamInfo<RandomChild>& info) {
                             // Names the two runs Taps and Keys in the test output in place of
                             // index numbers.
                             return std::string(info.param.name);
                         });

// --- what it says and how it looks ---------------------------------------------------------

TEST_F(ParentalGateTest, TheCheckSaysWhatTheAnswerOpens) {
    startGame();
    struct Case {
        // Runs later, inside the loop, and captures the fixture by reference, so each request is
        // made only when its turn comes.
        std::function<void()> ask;
        const char* purpose;
    };
    // The first three requests come from menu buttons. The others call the hub directly, which
    // also covers kinds of address that no button on the menu opens.
    const std::vector<Case> cases = {
        {[&] { tap("MainMenuPanel/FeedbackButton"); }, "The answer opens this game's page in the store."},
        {[&] { tap("MainMenuPanel/MoreGamesButton"); },
         "The answer opens the store with the maker's other games."},
        {[&] { tap("MainMenuPanel/PrivacyButton"); }, "The answer opens the privacy policy in the browser."},
        {[&] { hub().RateGame(false); }, "Do you like the game? The answer opens the store to rate it."},
        {[&] { hub().OpenExternalLink("market://details?id=com.glimmerkeep.moonmuffin"); },
         "The answer opens another game's page in the store."},
        {[&] { hub().OpenExternalLink("mailto:hello@glimmerkeep.example"); },
         "The answer opens a message to the maker."},
    };
    for (const Case& c : cases) {
        c.ask();
        ASSERT_TRUE(isActive("ParentalGate")) << c.purpose;
        EXPECT_EQ(shownText("ParentalGate/Text_Purpose"), c.purpose);
        // Closed after each case, so the next request starts from the menu and the purpose read
        // then is its own.
        tap("ParentalGate/Button_Close");
    }
}

TEST_F(ParentalGateTest, TheCloseButtonOpensNothingAndALateAnswerIsNoApproval) {
    startGame({"game.parentalGateSeed=5"});
    tap("MainMenuPanel/FeedbackButton");
    // Copied while the question is still open, because the close button comes next.
    const std::string right = std::to_string(gate().question().answer);
    tap("ParentalGate/Button_Close");
    EXPECT_FALSE(isActive("ParentalGate"));
    EXPECT_EQ(urlOpener.opened(), Opened{});

    // The right answer to the closed question, arriving late (a script's taps): nothing opens.
    for (const char digit : right) {
        // Called directly, as a closed gate has no buttons to tap. Even the correct digits
        // followed by OK must not revive the request that was closed.
        hub().parentalGate->Button_DigitClicked(std::string(1, digit));
    }
    hub().parentalGate->Button_OkayClicked();
    step();
    EXPECT_EQ(urlOpener.opened(), Opened{});

    // A tap that reaches the menu shows that the closed gate no longer covers the screen.
    tap("MainMenuPanel/PlayButton");
    EXPECT_TRUE(isActive("Camera/SelectionScene")) << "the game takes taps again";
}

TEST_F(ParentalGateTest, AFixedSeedAsksTheSameQuestionsEveryRun) {
    startGame({"game.parentalGateSeed=5"});
    tap("MainMenuPanel/FeedbackButton");
    // A copy of the text, since the restart below may replace the gate it came from.
    const std::string first = gate().question().text;
    restart();
    tap("MainMenuPanel/FeedbackButton");
    // The restarted game begins again from the seed, so its first question must equal the earlier
    // first question.
    EXPECT_EQ(gate().question().text, first);
}

TEST_F(ParentalGateTest, TheGateCoversTheScreenSoNothingBelowItTakesATap) {
    startGame();
    tap("MainMenuPanel/MoreGamesButton");
    // Chosen because it lies outside the card: a hit there is stopped by the gate's full-screen
    // object and not by the card's picture.
    engine::SceneObject& music = find("MainMenuPanel/MusicSwitch/MusicOn");  // beside the card
    const engine::TouchTarget hit = engine::findTouchTarget(*scene, engine::designCentreOf(music));
    // No button takes the touch, and the object hit is the root of the gate. If the touch passed
    // through, something from the menu would appear here.
    EXPECT_EQ(hit.button, nullptr);
    EXPECT_EQ(hit.object, &find("QVUtilities/ParentalGate"));
}

TEST_F(ParentalGateTest, ThePadAndTheCloseButtonAreDrawnOverTheCard) {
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
            if (c.kind == engine::DrawCommand::Kind::Texture && c.texture &&
                c.texture->name.find(sprite) != std::string::npos && std::abs(c.centre.x - centre.x) < 1 &&
                std::abs(c.centre.y - centre.y) < 1) {
                return static_cast<long>(i);
            }
        }
        ADD_FAILURE() << sprite << " is not drawn at " << object.path();
        return -1L;
    };
    // Later commands are drawn over earlier ones, so whatever belongs on top of the card must have
    // a higher index than this.
    const long card = drawnAt(find("ParentalGate/Panel"), "panel_message");
    for (const engine::Ref<engine::SceneObject>& key : gate().padKeys) {
        EXPECT_GT(drawnAt(*key, "tile"), card) << key->name();
    }
    EXPECT_GT(drawnAt(find("ParentalGate/Button_Close"), "button_close"), card);
}

// --- ways out and settings --------------------------------------------------------------

TEST_F(ParentalGateTest, EveryWayOutAsksFirst) {
    startGame();
    // Call this right after an action that should ask. It closes the gate again, ready for the
    // next action. The opened addresses add up over the whole test, so each call also confirms
    // that no earlier way out opened anything.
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
    // The final buttons are reached by playing on: through the toppings screen, then both next
    // buttons in this order.
    goToToppings("1", "1");
    tap("NextButton1");
    tap("NextButton2");
    for (const char* button : {"FinalButtons/RateButton", "FinalButtons/MoreFunButton"}) {
        tap(button);
        asks(button);
    }
    hub().RateGame(false);
    asks("the rating prompt");
}

TEST_F(ParentalGateTest, TheSettingOffOpensAtOnce) {
    startGame({"game.parentalGate=off"});
    tap("MainMenuPanel/FeedbackButton");
    EXPECT_FALSE(isActive("ParentalGate"));
    // Checked straight after the tap with no step between, so with the gate off the address has to
    // be opened within the tap itself.
    EXPECT_EQ(urlOpener.opened(), Opened{"market://details?id=com.glimmerkeep.tiffinora"});
}

TEST_F(ParentalGateTest, ASettingThatIsNeitherOnNorOffIsAnErrorAndKeepsTheGate) {
    startGame({"game.parentalGate=maybe"});
    // The log quotes the rejected value. An unreadable setting falls back to the stricter choice,
    // as the tap below confirms.
    EXPECT_TRUE(log.contains("game.parentalGate is \"maybe\"; it takes on or off, so the gate stays on"));
    tap("MainMenuPanel/FeedbackButton");
    EXPECT_TRUE(isActive("ParentalGate"));
    EXPECT_EQ(urlOpener.opened(), Opened{});
}

TEST_F(ParentalGateTest, WhenNothingOpensTheAddressTheGameSaysSo) {
    // Makes every opening fail, while the gate is switched off so that the tap goes straight to
    // the opener.
    urlOpener.failWith("no browser");
    startGame({"game.parentalGate=off"});
    tap("MainMenuPanel/MoreGamesButton");
    // The message is looked for only after a step, not right after the tap.
    step();
    ASSERT_TRUE(isActive("QVUtilities/QVMessagePanel"));
    EXPECT_EQ(shownText("QVMessagePanel/Text_Title"), "Cannot open the page");
    // Searches for the address within the message, so the wording around it can change without
    // failing the test.
    EXPECT_NE(shownText("QVMessagePanel/Text_Message").find("market://search?q=pub:Glimmerkeep"),
              std::string::npos);
    tap("QVMessagePanel/Button_Okay");
    EXPECT_FALSE(isActive("QVUtilities/QVMessagePanel"));
    EXPECT_TRUE(isActive("Camera/MainMenuPanel"));
}

TEST_F(ParentalGateTest, OnlyAStorePageThatOpenedCountsAsRated) {
    urlOpener.failWith("no store");
    startGame({"game.parentalGate=off"});
    tap("MainMenuPanel/FeedbackButton");
    step();
    // The default of 0 makes a key never written and a stored 0 look the same; both mean not
    // rated.
    EXPECT_EQ(prefs->getInt("rateClicked", 0), 0);
    // Dismisses the failure message before the menu is used again.
    tap("QVMessagePanel/Button_Okay");

    urlOpener.failWith("");
    // This opening gives the contrast: it goes to the store too, but to a search for the
    // publisher, so the value must stay 0.
    tap("MainMenuPanel/MoreGamesButton");
    step();
    EXPECT_EQ(prefs->getInt("rateClicked", 0), 0) << "the publisher's page is no rating";
    tap("MainMenuPanel/FeedbackButton");
    step();
    // The same button that left 0 after a failed opening now gives 1, so it is the successful
    // opening that counts and not the tap.
    EXPECT_EQ(prefs->getInt("rateClicked", 0), 1);
}

}  // namespace
}  // namespace tiffinora
