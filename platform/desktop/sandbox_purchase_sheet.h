#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/desktop/overlay_parts.h"
#include "platform/scene/frame_input.h"
#include "platform/store/purchase_decider.h"
#include "platform/ui/draw_list.h"

namespace engine {

class Translator;

// The sandbox store's test purchase sheet on the desktop: over a dimmed game, a card at the
// bottom names the product and its price and offers buy, cancel and fail. The back key
// cancels; the navigation keys move an outline between the buttons and Press takes it. While
// it shows it takes all input, and the scene below gets none.
class SandboxPurchaseSheet : public PurchaseDecider {
  public:
    static Rect buyButton();
    static Rect cancelButton();
    static Rect failButton();

    void ask(const std::string& productId, const std::string& price,
             std::function<void(PurchaseChoice)> done) override;
    bool isAsking() const override { return asking_.has_value(); }

    // Handles the frame's input; returns what the scene may see (none while the sheet shows).
    FrameInput filter(const FrameInput& input);
    // The sheet over everything, in design coordinates and the player's language; nothing
    // while no purchase is asked.
    void draw(DrawList& out, const std::string& fontPath, const Translator& translator) const;
    std::optional<std::size_t> focusedButton() const { return asking_ ? focus_.focused() : std::nullopt; }

  private:
    struct Asking {
        std::string productId;
        std::string price;
    };
    void finish(PurchaseChoice choice);

    std::optional<Asking> asking_;
    std::function<void(PurchaseChoice)> done_;
    OverlayFocus focus_{3};
};

}  // namespace engine
