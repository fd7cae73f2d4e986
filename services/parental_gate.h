#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "services/bound_action.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

namespace tiffinora {

// The grown-ups' check that stands before everything that leaves the game (a store page, a
// web page, the privacy policy, the rating prompt): a multiplication written in words whose
// answer, two digits, is typed on a number pad and confirmed with OK, a line that says what the
// answer opens, and a close button. Nothing to choose from is shown, so a child who cannot
// read the words or work them out does not get through by tapping about. The right answer
// runs the approved action; a wrong one closes the check, and for `restSeconds` it does not
// ask again (a request then shows only that it rests), so random presses get one try at a
// time. The close button (and the back key) hides the panel and the game goes on where it
// was.
//
// The behaviour sits on the panel object "ParentalGate", which is hidden until asked. It is a
// panel of its own: whoever needs a grown-up asks it with what to do and what for.
class ParentalGate : public engine::Cloneable<ParentalGate> {
  public:
    static constexpr std::string_view kObjectName = "ParentalGate";
    // What the pad takes: enough for any product of two factors from 3 to 9.
    static constexpr std::size_t kMostDigits = 2;

    struct Question {
        int left = 0;
        int right = 0;
        std::string text;
        int answer = 0;
    };

    // Whether the check is asked at all (the setting game.parentalGate); off runs every
    // approved action at once.
    bool required = true;
    // The seed of the questions; 0 draws a fresh one, any other value gives the same
    // questions every run (for scripts that answer them).
    std::uint32_t seed = 0;
    // How long after a wrong answer the check rests, in real seconds (game.parentalGateRest).
    double restSeconds = 5;
    engine::Ref<engine::Label> text_question;
    // What the answer opens.
    engine::Ref<engine::Label> text_purpose;
    // The digits typed so far.
    engine::Ref<engine::Label> text_typed;
    // The pad's keys (digits, erase, OK), whose taps call Button_DigitClicked("0".."9"),
    // Button_EraseClicked and Button_OkayClicked; hidden while the check rests.
    std::vector<engine::Ref<engine::SceneObject>> padKeys;

    // Shows a new question and what it is for; `onApproved` runs once it is answered right.
    // A second request while one is open replaces it. While the check rests after a wrong
    // answer it shows that it rests and approves nothing.
    void Ask(BoundAction onApproved, std::string purpose);
    void Button_DigitClicked(std::string digit);
    void Button_EraseClicked();
    void Button_OkayClicked();
    void Button_CloseClicked();

    bool isAsking() const;
    bool isResting() const;
    const Question& question() const { return question_; }
    const std::string& typed() const { return typed_; }

    // A question of the sequence that `random` gives: two factors from 3 to 9 whose product
    // has two digits.
    static Question makeQuestion(std::mt19937& random);

    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  private:
    void close();
    void showTyped();
    void showPad(bool shown);

    std::mt19937 random_;
    bool seeded_ = false;
    Question question_;
    std::string typed_;
    BoundAction onApproved_;
    // Real time until which the check rests.
    double restingUntil_ = 0;
};

}  // namespace tiffinora
