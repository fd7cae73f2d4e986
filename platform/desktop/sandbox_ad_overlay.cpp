/*
 * Runs a test ad from `show` to a single answer. `filter` is called with each frame's input and
 * ends the ad through `finish` on the back key, a pressed button or the end of the countdown,
 * while `draw` paints the current state without changing it. `finish` clears the state before it
 * calls the stored callback, so that the callback can start another ad.
 */
#include "platform/desktop/sandbox_ad_overlay.h"

#include <cmath>
#include <string>

#include "platform/desktop/overlay_parts.h"
#include "platform/os/translated_format.h"
#include "platform/ui/design_screen.h"

namespace engine {

namespace {

// A button 480 wide and 100 high centred on `y`: -180 spans -230 to -130, and the next one at -320
// starts 40 units below it.
Rect buttonAt(float y) {
    return {-240, y - 50, 240, y + 50};
}

constexpr std::size_t kButtonCount = 3;

}  // namespace

Rect SandboxAdOverlay::watchButton() {
    return buttonAt(-180);
}

Rect SandboxAdOverlay::skipButton() {
    return buttonAt(-320);
}

Rect SandboxAdOverlay::closeButton() {
    return buttonAt(-460);
}

void SandboxAdOverlay::show(const AdShowing& ad, std::function<void(AdOutcome)> done) {
    if (showing_) {
        // One at a time: the one shown before is closed.
        finish(AdOutcome::Closed);
    }
    // Stored after the earlier ad is finished, since `finish` clears both `showing_` and `done_`.
    showing_ = ad;
    done_ = std::move(done);
    focus_.toFirst();
    // A negative length counts as 0, and such an ad completes on the first `filter` call that no
    // button or back key ends.
    secondsLeft_ = std::max(0.0, ad.seconds);
}

void SandboxAdOverlay::finish(AdOutcome outcome) {
    showing_.reset();
    // Taken out first: the answer may show the next ad.
    std::function<void(AdOutcome)> done = std::move(done_);
    // A moved-from function has no guaranteed content, so it is emptied explicitly.
    done_ = nullptr;
    if (done) {
        done(outcome);
    }
}

FrameInput SandboxAdOverlay::filter(const FrameInput& input) {
    if (!showing_) {
        return input;
    }
    FrameInput none;
    // The scene's clock keeps running under the ad; the rest of the input is held back, including
    // in the frame that ends the ad, so the closing tap does not reach the scene.
    none.deltaSeconds = input.deltaSeconds;
    if (input.backKeyDown) {
        finish(AdOutcome::Closed);
        return none;
    }
    for (const KeyEvent& event : input.keys) {
        // Returns at once, since the ad has ended and its callback may already have shown another,
        // which this frame's remaining events must not touch.
        if (keyPressed(event)) {
            return none;
        }
    }
    for (const PointerEvent& event : input.pointer) {
        if (event.phase == PointerPhase::Down) {
            focus_.fingerDown();
        }
        // Buttons act on release, judged by where the finger lifts and not by where it went down.
        if (event.phase != PointerPhase::Up) {
            continue;
        }
        if (watchButton().contains(event.position)) {
            finish(AdOutcome::Completed);
            return none;
        }
        if (skipButton().contains(event.position)) {
            finish(AdOutcome::Skipped);
            return none;
        }
        if (closeButton().contains(event.position)) {
            finish(AdOutcome::Closed);
            return none;
        }
    }
    // Reached only when no input ended the ad, so a button pressed in the last frame wins over the
    // countdown.
    secondsLeft_ -= input.deltaSeconds;
    if (secondsLeft_ <= 0) {
        secondsLeft_ = 0;
        finish(AdOutcome::Completed);
    }
    return none;
}

bool SandboxAdOverlay::keyPressed(const KeyEvent& event) {
    const std::optional<std::size_t> pressed = focus_.key(event);
    if (!pressed) {
        return false;
    }
    // Indexed by the focus position, so the order must match the buttons in `draw`: watch, skip,
    // close.
    constexpr AdOutcome outcomes[kButtonCount] = {AdOutcome::Completed, AdOutcome::Skipped,
                                                  AdOutcome::Closed};
    finish(outcomes[*pressed]);
    return true;
}

std::optional<std::size_t> SandboxAdOverlay::focusedButton() const {
    return showing_ ? focus_.focused() : std::nullopt;
}

void SandboxAdOverlay::draw(DrawList& out, const std::string& fontPath, const Translator& translator) const {
    if (!showing_) {
        return;
    }
    const float halfWidth = kDesignScreen.width * 0.5f;
    const float halfHeight = kDesignScreen.height * 0.5f;
    out.add(overlayFill({-halfWidth, -halfHeight, halfWidth, halfHeight}, {0.08f, 0.09f, 0.16f, 0.96f}));
    const auto words = [&translator](std::string_view english) {
        return std::string(translated(translator, english));
    };
    out.add(overlayText({-320, 470, 320, 560}, words(translatable("Test ad")), 64, fontPath));
    out.add(overlayText({-320, 380, 320, 440},
                        // xgettext:python-brace-format
                        translatedFormat(translator, translatable("{format} from {network}"),
                                         fmt::arg("format", translated(translator, showing_->format)),
                                         fmt::arg("network", showing_->network)),
                        30, fontPath));
    if (!showing_->placement.empty()) {
        out.add(overlayText({-320, 320, 320, 370},
                            // xgettext:python-brace-format
                            translatedFormat(translator, translatable("placement: {placement}"),
                                             fmt::arg("placement", showing_->placement)),
                            26, fontPath));
    }
    // Rounded up, so 2.1 seconds left reads 3, and 0 appears only when no time is left.
    const int seconds = static_cast<int>(std::ceil(secondsLeft_));
    out.add(overlayText({-320, 60, 320, 240}, std::to_string(seconds), 140, fontPath));
    out.add(overlayText({-320, 0, 320, 50},
                        words(seconds == 1 ? translatable("second left") : translatable("seconds left")), 28,
                        fontPath));
    const struct {
        Rect rect;
        std::string_view label;
        Color color;
    } buttons[] = {{watchButton(), translatable("Watch to the end"), {0.20f, 0.62f, 0.32f, 1}},
                   {skipButton(), translatable("Skip"), {0.85f, 0.55f, 0.15f, 1}},
                   {closeButton(), translatable("Close"), {0.75f, 0.22f, 0.22f, 1}}};
    // The outline is a larger rectangle drawn before the buttons, which cover all but its 12-unit
    // rim. Drawn later, it would hide the focused button.
    if (const std::optional<std::size_t> focused = focusedButton()) {
        const Rect& r = buttons[*focused].rect;
        out.add(overlayFill({r.xMin - 12, r.yMin - 12, r.xMax + 12, r.yMax + 12}, {1.0f, 0.82f, 0.16f, 1}));
    }
    for (const auto& button : buttons) {
        out.add(overlayFill(button.rect, button.color));
        // The label is stored in English and translated here, at drawing time.
        out.add(overlayText(button.rect, words(button.label), 36, fontPath));
    }
}

}  // namespace engine
