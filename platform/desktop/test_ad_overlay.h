#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/ad_outcome_decider.h"
#include "platform/scene/frame_input.h"
#include "platform/ui/draw_list.h"

namespace engine {

// What is being shown, for the user to see.
struct AdShowing {
    std::string network;  // the ad service showing it
    std::string format;   // "interstitial", "rewarded video", ...
    std::string placement;
    double seconds = 5;  // how long it runs before it has been watched to the end
};

// The sandbox ads' full-screen test ad on the desktop: says what it is, counts down the
// ad's seconds and offers three buttons: watch to the end, skip and close. The countdown
// running out counts as watched to the end; the back key closes. While it shows it takes
// all input, and the scene below gets none.
class TestAdOverlay : public AdOutcomeDecider {
  public:
    // Where the buttons lie on the design screen.
    static Rect watchButton();
    static Rect skipButton();
    static Rect closeButton();

    // The sandbox ad services' call: a test ad of `network` is on screen from now on.
    void present(SandboxAdKind kind, std::string_view network, std::function<void(AdOutcome)> finish) override;
    // Shows `ad`; `done` is called once, later, on the main thread (never from within show).
    void show(const AdShowing& ad, std::function<void(AdOutcome)> done);
    bool isShowing() const { return showing_.has_value(); }

    // Lets the ad's time pass and handles the frame's input; returns the input the scene
    // may see (none while the ad shows).
    FrameInput filter(const FrameInput& input);
    // The ad over everything, in design coordinates; empty while no ad shows.
    void draw(DrawList& out, const std::string& fontPath) const;

    double secondsLeft() const { return secondsLeft_; }

  private:
    void finish(AdOutcome outcome);

    std::optional<AdShowing> showing_;
    std::function<void(AdOutcome)> done_;
    double secondsLeft_ = 0;
};

}  // namespace engine
