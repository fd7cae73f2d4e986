/*
 * Keeps a clock that moves only when advanced, with a list of actions to run at set times, and
 * builds the ad screen on top of it. An ad ends either after a configured time or when a decider
 * answers, and both ways pass through the timeline, so the end callback runs from advance.
 */
#include "platform/ads/sandbox_timeline.h"

#include <algorithm>
#include <limits>

#include "platform/os/translator.h"

namespace engine {

namespace {
// Times are sums of frame steps; this keeps "1 second" at exactly the 60th frame.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

// A negative delay counts as 0. An action queued with 0 from inside a running action still runs
// within the same advance.
void SandboxTimeline::after(double seconds, std::function<void()> action) {
    actions_.push_back(Action{now_ + std::max(seconds, 0.0), nextOrder_++, std::move(action)});
}

void SandboxTimeline::advance(double seconds) {
    // The clock takes the whole step before anything runs, so follow-up actions are timed from the
    // new time. After a step from 0 to 5, an action due at 1 that queues another after 2 makes it
    // due at 7.
    now_ += std::max(seconds, 0.0);
    for (;;) {
        auto due = actions_.end();
        for (auto it = actions_.begin(); it != actions_.end(); ++it) {
            // Picks the earliest due action, and among equal times the one queued first; callers
            // rely on that order for their events.
            if (it->dueAt <= now_ + kTimeEpsilon && (due == actions_.end() || it->dueAt < due->dueAt ||
                                                     (it->dueAt == due->dueAt && it->order < due->order))) {
                due = it;
            }
        }
        if (due == actions_.end()) {
            return;
        }
        // Moved out and erased before it runs, because the action may queue others and so
        // invalidate the iterator. The search then starts afresh.
        std::function<void()> run = std::move(due->run);
        actions_.erase(due);
        run();
    }
}

double SandboxTimeline::secondsUntilNext() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Action& action : actions_) {
        // An action already overdue counts as 0 rather than a negative time; an empty list leaves
        // infinity.
        soonest = std::min(soonest, std::max(action.dueAt - now_, 0.0));
    }
    return soonest;
}

SandboxAdScreen::SandboxAdScreen(SandboxTimeline& timeline, SandboxUser configured, double adSeconds)
    : timeline_(timeline), configured_(configured), adSeconds_(adSeconds) {}

std::optional<SandboxUser> SandboxAdScreen::knownOutcome() const {
    if (decider_ != nullptr) {
        return std::nullopt;
    }
    return configured_;
}

void SandboxAdScreen::present(SandboxAdKind kind, std::string_view network, std::string_view placement,
                              std::function<void(SandboxUser)> onEnd) {
    busy_ = true;
    auto end = [this, onEnd = std::move(onEnd)](SandboxUser outcome) {
        // Cleared before the callback, so onEnd finds the screen free for another ad.
        busy_ = false;
        onEnd(outcome);
    };
    if (decider_ == nullptr) {
        // A configured failure does not wait out the ad's length; it ends at the next advance.
        const double seconds = configured_ == SandboxUser::Fail ? 0.0 : adSeconds_;
        timeline_.after(seconds, [end = std::move(end), outcome = configured_] { end(outcome); });
        return;
    }
    const AdShowing ad{std::string(network),
                       std::string(kind == SandboxAdKind::Interstitial ? translatable("interstitial")
                                                                       : translatable("rewarded video")),
                       std::string(placement), adSeconds_};
    // Shared because a std::function can be copied: each copy of the callback must see that the ad
    // has ended.
    auto finished = std::make_shared<bool>(false);
    // The decider may keep this callback longer than the screen exists. end holds a plain this, so
    // the weak pointer has to be locked before end is used.
    decider_->show(ad, [weak = std::weak_ptr<SandboxAdScreen*>(self_), finished, end](AdOutcome outcome) {
        const std::shared_ptr<SandboxAdScreen*> screen = weak.lock();
        if (!screen || *finished) {
            return;  // the service is gone, or the ad already ended
        }
        *finished = true;
        // A decider has no way to report a failed show, so Fail never comes from here.
        const SandboxUser user = outcome == AdOutcome::Completed ? SandboxUser::Complete
                                 : outcome == AdOutcome::Skipped ? SandboxUser::Skip
                                                                 : SandboxUser::Close;
        (*screen)->timeline_.after(0, [end, user] { end(user); });
    });
}

}  // namespace engine
