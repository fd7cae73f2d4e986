#pragma once

#include <array>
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
}

namespace tiffinora {

// The grown-ups' check that stands before everything that leaves the game (a store page, a
// web page, the privacy policy): a multiplication written in words, three numbers to choose
// from and a close button. A child who cannot read it or work it out does not get through by
// tapping about; the right answer runs the approved action, a wrong one or the close button
// hides the panel and the game goes on where it was.
//
// The behaviour sits on the panel object "ParentalGate", which is hidden until asked.
class ParentalGate : public engine::Cloneable<ParentalGate> {
  public:
    static constexpr std::size_t kAnswerCount = 3;
    static constexpr std::string_view kObjectName = "ParentalGate";

    struct Question {
        int left = 0;
        int right = 0;
        std::string text;
        std::array<int, kAnswerCount> answers{};
        std::size_t rightAnswer = 0;  // index into answers
    };

    // Whether the check is asked at all (the setting game.parentalGate); off runs every
    // approved action at once.
    bool required = true;
    // The seed of the questions; 0 draws a fresh one, any other value gives the same
    // questions every run (for scripts that answer them).
    std::uint32_t seed = 0;
    engine::Ref<engine::Label> text_question;
    // The labels of the three answer buttons, whose taps call Button_AnswerClicked("1".."3").
    std::vector<engine::Ref<engine::Label>> text_answers;

    // Shows a new question; `onApproved` runs once it is answered right. A second request
    // while one is open replaces it.
    void Ask(BoundAction onApproved);
    void Button_AnswerClicked(std::string answer);
    void Button_CloseClicked();

    bool isAsking() const;
    const Question& question() const { return question_; }

    // A question of the sequence that `random` gives: two factors from 3 to 9 and two wrong
    // answers near the product, all three different.
    static Question makeQuestion(std::mt19937& random);

    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  private:
    void close();

    std::mt19937 random_;
    bool seeded_ = false;
    Question question_;
    BoundAction onApproved_;
};

}  // namespace tiffinora
