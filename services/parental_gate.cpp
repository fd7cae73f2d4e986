#include "services/parental_gate.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "platform/os/console_log.h"
#include "platform/os/translated_format.h"
#include "platform/platform.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"
#include "platform/standins/english_translator.h"
#include "platform/ui/label.h"

namespace tiffinora {

namespace {

constexpr int kSmallestFactor = 3;
constexpr int kLargestFactor = 9;
constexpr std::array<std::string_view, 10> kNumberWords = {
    engine::translatable("zero"),  engine::translatable("one"),   engine::translatable("two"),
    engine::translatable("three"), engine::translatable("four"),  engine::translatable("five"),
    engine::translatable("six"),   engine::translatable("seven"), engine::translatable("eight"),
    engine::translatable("nine")};
// The numbers go in as words, so that a child cannot read the answer off the digits.
// xgettext:python-brace-format
constexpr std::string_view kQuestion = engine::translatable("Grown-ups only: what is {left} times {right}?");

// `random` over 0 .. count - 1, the same on every standard library.
int below(std::mt19937& random, int count) {
    return static_cast<int>(random() % static_cast<std::uint32_t>(count));
}

}  // namespace

ParentalGate::Question ParentalGate::makeQuestion(std::mt19937& random) {
    constexpr int span = kLargestFactor - kSmallestFactor + 1;
    Question question;
    question.left = kSmallestFactor + below(random, span);
    question.right = kSmallestFactor + below(random, span);
    question.text = engine::translatedFormat(engine::EnglishTranslator(), kQuestion,
                                             fmt::arg("left", kNumberWords[question.left]),
                                             fmt::arg("right", kNumberWords[question.right]));
    const int product = question.left * question.right;
    // The slips a guess would make: one factor off by one either way.
    std::array<int, 4> near = {product + question.left, product - question.left, product + question.right,
                               product - question.right};
    std::array<int, kAnswerCount> answers{product, 0, 0};
    std::size_t filled = 1;
    for (int tries = 0; filled < kAnswerCount; ++tries) {
        const int candidate = tries < 16 ? near[static_cast<std::size_t>(below(random, 4))] : product + tries;
        if (std::find(answers.begin(), answers.begin() + static_cast<long>(filled), candidate) ==
            answers.begin() + static_cast<long>(filled)) {
            answers[filled++] = candidate;
        }
    }
    // The right answer goes to a random button.
    const std::size_t place = static_cast<std::size_t>(below(random, static_cast<int>(kAnswerCount)));
    std::swap(answers[0], answers[place]);
    question.answers = answers;
    question.rightAnswer = place;
    return question;
}

void ParentalGate::Ask(BoundAction onApproved) {
    if (!required) {
        onApproved.invoke();
        return;
    }
    if (!seeded_) {
        random_.seed(seed != 0 ? seed : std::random_device()());
        seeded_ = true;
    }
    question_ = makeQuestion(random_);
    onApproved_ = std::move(onApproved);
    if (engine::Label* label = text_question.get()) {
        const engine::Translator& translator = *platform().translator;
        label->setText(engine::translatedFormat(
            translator, kQuestion,
            fmt::arg("left",
                     engine::translated(translator, kNumberWords[static_cast<std::size_t>(question_.left)])),
            fmt::arg("right", engine::translated(translator,
                                                 kNumberWords[static_cast<std::size_t>(question_.right)]))));
    }
    for (std::size_t i = 0; i < text_answers.size() && i < kAnswerCount; ++i) {
        if (engine::Label* label = text_answers[i].get()) {
            label->setText(std::to_string(question_.answers[i]));
        }
    }
    // For whoever writes a script that answers it; a child never sees the console.
    platform().log->info(fmt::format("ParentalGate asks \"{}\" ({}, {}, {})", question_.text,
                                     question_.answers[0], question_.answers[1], question_.answers[2]));
    object().setActive(true);
}

void ParentalGate::Button_AnswerClicked(std::string answer) {
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), number);
    const bool right = isAsking() && error == std::errc() && end == answer.data() + answer.size() &&
                       number == question_.rightAnswer + 1;
    // Taken out first: the approved action may ask again.
    const BoundAction approved = std::move(onApproved_);
    onApproved_ = {};
    close();
    if (right) {
        approved.invoke();
    }
}

bool ParentalGate::isAsking() const {
    return object().activeSelf();
}

void ParentalGate::Button_CloseClicked() {
    onApproved_ = {};
    close();
}

void ParentalGate::close() {
    object().setActive(false);
}

void ParentalGate::visitRefs(engine::RefVisitor& visitor) {
    visitor(text_question)(text_answers);
    onApproved_.visitRefs(visitor);
}

const engine::OperationTable& ParentalGate::operations() const {
    static const engine::OperationTable table =
        engine::OperationTable()
            .add("Button_AnswerClicked", &ParentalGate::Button_AnswerClicked)
            .add("Button_CloseClicked", &ParentalGate::Button_CloseClicked);
    return table;
}

}  // namespace tiffinora
