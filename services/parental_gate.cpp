/*
 * Holds an action back until the product of two factors has been typed. Ask stores the action with
 * a fresh question and shows the panel, the digit and erase keys edit typed_, and OK compares
 * typed_ with the answer, hides the panel and runs the action on a match. A wrong OK sets
 * restingUntil_, and until the scene's real time reaches it Ask shows a waiting line and keeps no
 * action. The panel's active flag doubles as the open state, so isAsking() is also true while that
 * line is shown.
 */
#include "services/parental_gate.h"

#include <fmt/format.h>

#include <array>

#include "platform/os/console_log.h"
#include "platform/os/translated_format.h"
#include "platform/platform.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/standins/english_translator.h"
#include "platform/ui/label.h"

namespace tiffinora {

namespace {

// Factors index kNumberWords, so both bounds must stay within 0 to 9; the largest product, 9 * 9 =
// 81, fits kMostDigits.
constexpr int kSmallestFactor = 3;
constexpr int kLargestFactor = 9;
constexpr int kSmallestAnswer = 10;
constexpr std::array<std::string_view, 10> kNumberWords = {
    engine::translatable("zero"),  engine::translatable("one"),   engine::translatable("two"),
    engine::translatable("three"), engine::translatable("four"),  engine::translatable("five"),
    engine::translatable("six"),   engine::translatable("seven"), engine::translatable("eight"),
    engine::translatable("nine")};
// The numbers go in as words, so that a child cannot read the answer off the digits.
// xgettext:python-brace-format
constexpr std::string_view kQuestion = engine::translatable("Grown-ups only: what is {left} times {right}?");
constexpr std::string_view kResting = engine::translatable("Not quite. Ask again in a moment.");

// `random` over 0 .. count - 1, the same on every standard library.
int below(std::mt19937& random, int count) {
    return static_cast<int>(random() % static_cast<std::uint32_t>(count));
}

}  // namespace

ParentalGate::Question ParentalGate::makeQuestion(std::mt19937& random) {
    // 9 - 3 + 1 = 7, so below gives 0 to 6 and each factor lands in 3 to 9.
    constexpr int span = kLargestFactor - kSmallestFactor + 1;
    Question question;
    // Only 3 * 3 = 9 falls short of two digits and is drawn again; 3 * 4 = 12 passes.
    do {
        question.left = kSmallestFactor + below(random, span);
        question.right = kSmallestFactor + below(random, span);
    } while (question.left * question.right < kSmallestAnswer);
    question.answer = question.left * question.right;
    // This text stays English for the log; Ask builds the translated one for the label.
    question.text = engine::translatedFormat(engine::EnglishTranslator(), kQuestion,
                                             fmt::arg("left", kNumberWords[question.left]),
                                             fmt::arg("right", kNumberWords[question.right]));
    return question;
}

void ParentalGate::Ask(BoundAction onApproved, std::string purpose) {
    if (!required) {
        onApproved.invoke();
        return;
    }
    const engine::Translator& translator = *platform().translator;
    if (engine::Label* label = text_purpose.get()) {
        label->setText(std::move(purpose));
    }
    typed_.clear();
    showTyped();
    object().setActive(true);
    if (engine::ConsoleLog& log = *platform().log; log.debugging()) {
        log.debug(fmt::format("view ParentalGate: {}", text_purpose ? text_purpose->text() : std::string()));
    }
    if (isResting()) {
        // Nothing is held during a rest, so a panel left open past its end has nothing to approve.
        onApproved_ = {};
        showPad(false);
        if (engine::Label* label = text_question.get()) {
            label->setText(std::string(engine::translated(translator, kResting)));
        }
        platform().log->info("ParentalGate rests after a wrong answer");
        return;
    }
    // Seeded once, at the first question, so later ones continue the sequence instead of repeating
    // its start.
    if (!seeded_) {
        random_.seed(seed != 0 ? seed : std::random_device()());
        seeded_ = true;
    }
    question_ = makeQuestion(random_);
    onApproved_ = std::move(onApproved);
    showPad(true);
    if (engine::Label* label = text_question.get()) {
        label->setText(engine::translatedFormat(
            translator, kQuestion,
            fmt::arg("left",
                     engine::translated(translator, kNumberWords[static_cast<std::size_t>(question_.left)])),
            fmt::arg("right", engine::translated(translator,
                                                 kNumberWords[static_cast<std::size_t>(question_.right)]))));
    }
    // For whoever writes a script that answers it; a child never sees the console.
    platform().log->info(fmt::format("ParentalGate asks \"{}\" ({})", question_.text, question_.answer));
}

void ParentalGate::Button_DigitClicked(std::string digit) {
    if (!isAsking() || isResting() || digit.size() != 1 || digit[0] < '0' || digit[0] > '9' ||
        typed_.size() >= kMostDigits) {
        return;
    }
    typed_ += digit;
    showTyped();
}

void ParentalGate::Button_EraseClicked() {
    if (!typed_.empty()) {
        typed_.pop_back();
        showTyped();
    }
}

void ParentalGate::Button_OkayClicked() {
    if (!isAsking() || isResting()) {
        return;
    }
    // An exact text match, so 3 times 4 takes "12" only. The held action is tested as well,
    // because after a rest the panel may still be open with an old question_.
    const bool right = !typed_.empty() && typed_ == std::to_string(question_.answer) && onApproved_;
    // Taken out first: the approved action may ask again.
    const BoundAction approved = std::move(onApproved_);
    // A moved-from action has no promised content, so it is emptied here.
    onApproved_ = {};
    // Closed before the action runs: if that calls Ask, a later close would hide the new question.
    close();
    if (right) {
        approved.invoke();
        return;
    }
    // With the default 5 seconds, a wrong answer at 100 rests until 105, when isResting() turns
    // false.
    restingUntil_ = scene().time().realTime + restSeconds;
}

bool ParentalGate::isAsking() const {
    return object().activeSelf();
}

bool ParentalGate::isResting() const {
    return scene().time().realTime < restingUntil_;
}

void ParentalGate::Button_CloseClicked() {
    onApproved_ = {};
    close();
}

void ParentalGate::close() {
    typed_.clear();
    object().setActive(false);
}

void ParentalGate::showTyped() {
    if (engine::Label* label = text_typed.get()) {
        // A place for every digit the answer takes, filled as they are typed.
        std::string shown;
        // One typed digit 4 shows as "4 _".
        for (std::size_t i = 0; i < kMostDigits; ++i) {
            shown += i < typed_.size() ? typed_[i] : '_';
            if (i + 1 < kMostDigits) {
                shown += ' ';
            }
        }
        label->setText(shown);
    }
}

void ParentalGate::showPad(bool shown) {
    for (const engine::Ref<engine::SceneObject>& key : padKeys) {
        if (key) {
            key->setActive(shown);
        }
    }
    if (engine::Label* label = text_typed.get()) {
        label->object().setActive(shown);
    }
}

void ParentalGate::visitRefs(engine::RefVisitor& visitor) {
    visitor(text_question)(text_purpose)(text_typed)(padKeys);
    onApproved_.visitRefs(visitor);
}

// Bindings name these operations by text, so a renamed entry must be renamed in them too.
const engine::OperationTable& ParentalGate::operations() const {
    static const engine::OperationTable table =
        engine::OperationTable()
            .add("Button_DigitClicked", &ParentalGate::Button_DigitClicked)
            .add("Button_EraseClicked", &ParentalGate::Button_EraseClicked)
            .add("Button_OkayClicked", &ParentalGate::Button_OkayClicked)
            .add("Button_CloseClicked", &ParentalGate::Button_CloseClicked);
    return table;
}

}  // namespace tiffinora
