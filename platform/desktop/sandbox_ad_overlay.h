#pragma once

#include <functional>
#include <optional>

#include "platform/ads/ad_outcome_decider.h"
#include "platform/desktop/overlay_parts.h"
#include "platform/scene/frame_input.h"
#include "platform/ui/draw_list.h"

namespace engine {

class Translator;

// The sandbox ads' full-screen test ad on the desktop: says what it is, counts down the
// ad's seconds and offers three buttons: watch to the end, skip and close. The countdown
// running out counts as watched to the end; the back key closes. The navigation keys play it
// too: Up and Down (Left and Right alike) move an outline between the buttons, which starts
// on watch to the end, and Press takes the outlined one. While it shows it takes all input,
// and the scene below gets none.
class SandboxAdOverlay : public AdOutcomeDecider {
  public:
    // Where the buttons lie on the design screen.
    static Rect watchButton();
    static Rect skipButton();
    static Rect closeButton();

    void show(const AdShowing& ad, std::function<void(AdOutcome)> done) override;
    bool isShowing() const override { return showing_.has_value(); }

    // Lets the ad's time pass and handles the frame's input; returns the input the scene
    // may see (none while the ad shows).
    FrameInput filter(const FrameInput& input);
    // The ad over everything, in design coordinates; empty while no ad shows.
    // In the player's language through `translator`.
    void draw(DrawList& out, const std::string& fontPath, const Translator& translator) const;

    double secondsLeft() const { return secondsLeft_; }
    // The button the outline is on (0 watch, 1 skip, 2 close), once a key was used.
    std::optional<std::size_t> focusedButton() const;

  private:
    void finish(AdOutcome outcome);
    // Handles one navigation key; true when it ended the ad.
    bool keyPressed(const KeyEvent& event);

    std::optional<AdShowing> showing_;
    std::function<void(AdOutcome)> done_;
    double secondsLeft_ = 0;
    OverlayFocus focus_{3};
};

}  // namespace engine
