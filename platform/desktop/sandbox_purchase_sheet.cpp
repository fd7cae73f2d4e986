/*
 * Asks the player to settle one test purchase and passes the choice to a callback. `ask` stores
 * the product and the callback, `filter` turns the back key, the navigation keys or a released
 * finger into a choice, and `finish` delivers it. Unlike a timed sheet it has no countdown, so it
 * stays up until input or a new `ask` ends it. `draw` only reads this state.
 */
#include "platform/desktop/sandbox_purchase_sheet.h"

#include "platform/os/translated_format.h"
#include "platform/ui/design_screen.h"

namespace engine {

namespace {

// Both the focus index and the tapped button's index select from this table, so its order must
// match the button arrays in `filter` and `draw`.
constexpr PurchaseChoice kChoices[] = {PurchaseChoice::Buy, PurchaseChoice::Cancel, PurchaseChoice::Fail};

// Buttons are 90 high and their centres 120 apart, which leaves 30 units between them, enough for
// the 12-unit outline.
Rect buttonAt(float y) {
    return {-240, y - 45, 240, y + 45};
}

}  // namespace

Rect SandboxPurchaseSheet::buyButton() {
    return buttonAt(-180);
}

Rect SandboxPurchaseSheet::cancelButton() {
    return buttonAt(-300);
}

Rect SandboxPurchaseSheet::failButton() {
    return buttonAt(-420);
}

void SandboxPurchaseSheet::ask(const std::string& productId, const std::string& price,
                               std::function<void(PurchaseChoice)> done) {
    if (asking_) {
        // One at a time: the one asked before is cancelled.
        finish(PurchaseChoice::Cancel);
    }
    // The earlier question is answered before this point, because `finish` would otherwise clear
    // the new one.
    asking_ = Asking{productId, price};
    done_ = std::move(done);
    focus_.toFirst();
}

void SandboxPurchaseSheet::finish(PurchaseChoice choice) {
    // State is cleared and the callback moved out before the call, so the callback may ask for the
    // next purchase without having it wiped afterwards.
    asking_.reset();
    std::function<void(PurchaseChoice)> done = std::move(done_);
    done_ = nullptr;
    if (done) {
        done(choice);
    }
}

FrameInput SandboxPurchaseSheet::filter(const FrameInput& input) {
    if (!asking_) {
        return input;
    }
    FrameInput none;
    none.deltaSeconds = input.deltaSeconds;
    // Back is checked first, then keys, then fingers, and the first that decides ends the frame. A
    // frame with both back and a tap on buy therefore cancels.
    if (input.backKeyDown) {
        finish(PurchaseChoice::Cancel);
        return none;
    }
    for (const KeyEvent& event : input.keys) {
        if (const std::optional<std::size_t> pressed = focus_.key(event)) {
            finish(kChoices[*pressed]);
            return none;
        }
    }
    const Rect buttons[] = {buyButton(), cancelButton(), failButton()};
    for (const PointerEvent& event : input.pointer) {
        // Any touch hides the outline, even one that misses every button.
        if (event.phase == PointerPhase::Down) {
            focus_.fingerDown();
        }
        if (event.phase != PointerPhase::Up) {
            continue;
        }
        // The rectangles do not overlap, so at most one can match. A release outside them leaves
        // the sheet open.
        for (std::size_t i = 0; i < std::size(buttons); ++i) {
            if (buttons[i].contains(event.position)) {
                finish(kChoices[i]);
                return none;
            }
        }
    }
    return none;
}

void SandboxPurchaseSheet::draw(DrawList& out, const std::string& fontPath,
                                const Translator& translator) const {
    if (!asking_) {
        return;
    }
    const float halfWidth = kDesignScreen.width * 0.5f;
    const float halfHeight = kDesignScreen.height * 0.5f;
    // A translucent black over the whole screen dims the game; the nearly opaque card then covers
    // it from the bottom edge up to y = 60.
    out.add(overlayFill({-halfWidth, -halfHeight, halfWidth, halfHeight}, {0, 0, 0, 0.55f}));
    out.add(overlayFill({-halfWidth, -halfHeight, halfWidth, 60}, {0.10f, 0.11f, 0.18f, 0.98f}));
    out.add(overlayText({-320, -30, 320, 40},
                        std::string(translated(translator, translatable("Test purchase"))), 48, fontPath));
    out.add(overlayText(
        {-320, -110, 320, -50},
        // xgettext:python-brace-format
        translatedFormat(translator, translatable("{product} for {price}"),
                         fmt::arg("product", asking_->productId), fmt::arg("price", asking_->price)),
        30, fontPath));
    const struct {
        Rect rect;
        std::string_view label;
        Color color;
    } buttons[] = {{buyButton(), translatable("Buy"), {0.20f, 0.62f, 0.32f, 1}},
                   {cancelButton(), translatable("Cancel"), {0.45f, 0.42f, 0.62f, 1}},
                   {failButton(), translatable("Fail the payment"), {0.75f, 0.22f, 0.22f, 1}}};
    // Drawn under the buttons so that only a rim shows: around buy, a 480 by 90 button, it
    // measures 504 by 114.
    if (const std::optional<std::size_t> focused = focusedButton()) {
        const Rect& r = buttons[*focused].rect;
        out.add(overlayFill({r.xMin - 12, r.yMin - 12, r.xMax + 12, r.yMax + 12}, {1.0f, 0.82f, 0.16f, 1}));
    }
    for (const auto& button : buttons) {
        out.add(overlayFill(button.rect, button.color));
        out.add(overlayText(button.rect, std::string(translated(translator, button.label)), 34, fontPath));
    }
}

}  // namespace engine
