#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ads/ad_outcome_decider.h"
#include "platform/ads/sandbox_ad_settings.h"

namespace engine {

// Timed actions of a sandbox service, advanced by real seconds from the main loop. Every
// action runs from advance(), so whatever a sandbox reports arrives on the main thread at a
// frame boundary, never inside a call the game made.
class SandboxTimeline {
  public:
    // Runs `action` once `seconds` have passed; 0 means at the next advance.
    void after(double seconds, std::function<void()> action);
    // Moves time on and runs the due actions in order of their due time, then of scheduling.
    // Actions scheduled meanwhile run in the same call when they are due by then.
    void advance(double seconds);

    double now() const { return now_; }
    // Seconds until the next action is due; infinity when none is waiting.
    double secondsUntilNext() const;

  private:
    struct Action {
        double dueAt = 0;
        std::uint64_t order = 0;
        std::function<void()> run;
    };
    std::vector<Action> actions_;
    double now_ = 0;
    std::uint64_t nextOrder_ = 0;
};

// The sandbox's test-ad screen: one ad at a time. Either an AdOutcomeDecider (the desktop's
// full-screen test ad) lets the user decide, or the configured outcome arrives after
// adSeconds.
class SandboxAdScreen {
  public:
    SandboxAdScreen(SandboxTimeline& timeline, SandboxUser configured, double adSeconds);

    void setDecider(AdOutcomeDecider* decider) { decider_ = decider; }
    bool busy() const { return busy_; }
    // The outcome known before the ad is shown: the configured one when nobody decides.
    std::optional<SandboxUser> knownOutcome() const;

    // Puts an ad on screen; `onEnd` runs from the timeline with what the user did.
    void present(SandboxAdKind kind, std::string_view network, std::string_view placement,
                 std::function<void(SandboxUser)> onEnd);

  private:
    SandboxTimeline& timeline_;
    SandboxUser configured_;
    double adSeconds_;
    AdOutcomeDecider* decider_ = nullptr;
    bool busy_ = false;
    // Lets a decider's late answer be dropped once this screen is gone.
    std::shared_ptr<SandboxAdScreen*> self_ = std::make_shared<SandboxAdScreen*>(this);
};

}  // namespace engine
