/*
 * Simulates a mediation SDK by keeping one load state for interstitials and one for rewarded
 * videos, and by queuing its answers as actions on a shared timeline. Load and show calls change
 * state at once, but their events fire later, when tick() advances that timeline. Interstitials
 * load when the game asks, while rewarded videos form a loop that init() starts and that each show
 * or failed load continues. Both kinds share one screen, so an ad of either kind blocks the other
 * while it is up. Consent and the child-directed mark should be set before init(), because init()
 * makes the first request itself.
 */
#include "platform/ads/sandbox_mediation_sdk.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/os/console_log.h"

namespace engine {

namespace {
constexpr std::string_view kNetwork = "IronSource";
constexpr std::string_view kInterstitialPlacement = "DefaultInterstitial";
const AdError kNotInitialised{508, "the sandbox SDK is not initialised"};
// Also reported when an ad is loaded but another one still occupies the screen.
const AdError kNothingToShow{509, "no ad is ready to show"};
const AdError kUserFailure{520, "the test ad failed to show"};
}  // namespace

// screen_ keeps a reference to timeline_, so timeline_ has to stay declared before it in the
// class.
SandboxMediationSdk::SandboxMediationSdk(const SandboxAdSettings& settings, ConsoleLog& log)
    : settings_(settings),
      log_(log),
      screen_(timeline_, settings.user, settings.adSeconds),
      nextRewardedRetrySeconds_(settings.retrySeconds) {}

void SandboxMediationSdk::info(std::string_view text) const {
    log_.info(fmt::format("sandbox ads: {}", text));
}

namespace {
// Keeps "never asked" apart from "declined": an empty optional reads "not given", false reads
// "declined".
std::string_view consentWord(std::optional<bool> consent) {
    return consent ? (*consent ? "given" : "declined") : "not given";
}
}  // namespace

void SandboxMediationSdk::setConsent(bool consent) {
    consent_ = consent;
    // Before init the value is only stored, since init() logs it as part of its own line.
    if (initialized_) {
        info(fmt::format("mediation SDK told consent {}", consentWord(consent_)));
    }
}

void SandboxMediationSdk::setChildDirected(bool childDirected) {
    childDirected_ = childDirected;
    if (initialized_) {
        info(fmt::format("mediation SDK told requests are {}",
                         childDirected ? "child-directed" : "not child-directed"));
    }
}

// Stores the mark as it is at this moment, so a later setChildDirected() leaves earlier entries
// unchanged. For example, setChildDirected(true) followed by init() records "rewarded video" with
// true.
void SandboxMediationSdk::noteRequest(std::string_view what) {
    requests_.emplace_back(what, childDirected_);
    info(fmt::format("IronSource {} requested{}", what, childDirected_ ? " (child-directed)" : ""));
}

void SandboxMediationSdk::init(std::string_view appKey) {
    if (initialized_) {
        log_.warning("sandbox ads: the mediation SDK is already initialised");
        return;
    }
    initialized_ = true;
    appKey_ = appKey;
    // A snapshot: setConsent() calls after this point change consent_ but not this value.
    consentAtInit_ = consent_;
    info(fmt::format("mediation SDK initialised with app key \"{}\", consent {}{}", appKey_,
                     consentWord(consent_), childDirected_ ? ", child-directed" : ""));
    // Comes last so that the first request is logged after the initialisation line.
    beginRewardedLoad();
}

void SandboxMediationSdk::validateIntegration() {
    info(initialized_ ? "mediation integration: sandbox adapters present"
                      : "mediation integration: not initialised");
}

// While paused the elapsed time is dropped, not saved up: a load with 0.4 s left still has 0.4 s
// left on resume.
void SandboxMediationSdk::tick(double realSeconds) {
    if (!paused_) {
        timeline_.advance(realSeconds);
    }
}

double SandboxMediationSdk::secondsUntilReport() const {
    return paused_ ? std::numeric_limits<double>::infinity() : timeline_.secondsUntilNext();
}

// Banners bypass the timeline: the banner counts as shown as soon as this returns and no event is
// fired. The size only appears in the log.
void SandboxMediationSdk::loadBanner(std::string_view size, BannerPosition position) {
    if (!initialized_) {
        return;
    }
    noteRequest("banner");
    bannerShown_ = true;
    bannerPosition_ = position;
    info(fmt::format("{} banner shown at the {}", size, position == BannerPosition::Top ? "top" : "bottom"));
}

void SandboxMediationSdk::destroyBanner() {
    if (bannerShown_) {
        info("banner removed");
    }
    bannerShown_ = false;
}

// Every call made while idle or ready leads to an event from the timeline, except when the
// configured behaviour is "never".
void SandboxMediationSdk::loadInterstitial() {
    if (!initialized_) {
        timeline_.after(0, [this] { fire(events_.interstitialAdLoadFailed, kNotInitialised); });
        return;
    }
    // A second call during a load joins the pending one, so both get a single answer. With "never"
    // the state stays Loading, and all later calls end here.
    if (interstitial_ == LoadState::Loading) {
        return;
    }
    // An interstitial already loaded is announced again without recording a new request.
    if (interstitial_ == LoadState::Ready) {
        timeline_.after(0, [this] { fire(events_.interstitialAdReady); });
        return;
    }
    interstitial_ = LoadState::Loading;
    noteRequest("interstitial");
    const SandboxLoadBehaviour behaviour = settings_.ironSourceInterstitial;
    switch (behaviour.kind) {
        case SandboxLoadBehaviour::Kind::Ready:
            timeline_.after(behaviour.seconds, [this] {
                interstitial_ = LoadState::Ready;
                info("IronSource interstitial ready");
                fire(events_.interstitialAdReady);
            });
            break;
        case SandboxLoadBehaviour::Kind::Fail:
            timeline_.after(behaviour.seconds, [this] {
                // Back to Idle, so the next loadInterstitial() makes a fresh request; nothing
                // retries interstitials automatically.
                interstitial_ = LoadState::Idle;
                info("IronSource interstitial failed to load");
                fire(events_.interstitialAdLoadFailed, AdError{510, "no fill"});
            });
            break;
        case SandboxLoadBehaviour::Kind::Never:
            break;
    }
}

// Runs one round of the rewarded loop. Its callers are init(), the end of a show and the retry
// timer below.
void SandboxMediationSdk::beginRewardedLoad() {
    rewarded_ = LoadState::Loading;
    noteRequest("rewarded video");
    const SandboxLoadBehaviour behaviour = settings_.ironSourceRewarded;
    switch (behaviour.kind) {
        case SandboxLoadBehaviour::Kind::Ready:
            timeline_.after(behaviour.seconds, [this] {
                rewarded_ = LoadState::Ready;
                // A success ends the run of failures, so the next failure waits the base time
                // again.
                nextRewardedRetrySeconds_ = settings_.retrySeconds;
                info("IronSource rewarded video available");
                fire(events_.rewardedVideoAvailabilityChanged, true);
            });
            break;
        case SandboxLoadBehaviour::Kind::Fail:
            timeline_.after(behaviour.seconds, [this] {
                rewarded_ = LoadState::Idle;
                // Each failure in a row doubles the wait, up to the cap.
                const double wait = std::min(nextRewardedRetrySeconds_, settings_.maxRetrySeconds);
                // Doubling the capped wait keeps the stored value at no more than twice the cap.
                // With 2 s and a cap of 60 s the waits run 2, 4, 8, 16, 32, 60, 60.
                nextRewardedRetrySeconds_ = wait * 2;
                info(fmt::format("IronSource rewarded video unavailable, loading again in {} s", wait));
                // The state stays Idle during the wait, so a show attempted then is answered with
                // kNothingToShow.
                timeline_.after(wait, [this] { beginRewardedLoad(); });
                fire(events_.rewardedVideoAvailabilityChanged, false);
            });
            break;
        case SandboxLoadBehaviour::Kind::Never:
            break;
    }
}

void SandboxMediationSdk::showInterstitial() {
    // If only the screen is busy, the loaded interstitial stays Ready and can be shown later.
    if (interstitial_ != LoadState::Ready || screen_.busy()) {
        timeline_.after(0, [this] { fire(events_.interstitialAdShowFailed, kNothingToShow); });
        return;
    }
    // The ad is used up even if showing it fails below, so the game must load another one.
    interstitial_ = LoadState::Idle;
    if (screen_.knownOutcome() == SandboxUser::Fail) {
        timeline_.after(0, [this] { fire(events_.interstitialAdShowFailed, kUserFailure); });
        return;
    }
    info("IronSource interstitial on screen");
    // Queued before present() so that, even for an ad lasting 0 s, the opening events come before
    // the closing one: actions due at the same time run in the order they were scheduled.
    timeline_.after(0, [this] {
        fire(events_.interstitialAdOpened);
        fire(events_.interstitialAdShowSucceeded);
    });
    screen_.present(SandboxAdKind::Interstitial, kNetwork, kInterstitialPlacement,
                    [this](SandboxUser outcome) {
                        info(fmt::format("IronSource interstitial ended: {}", sandboxUserName(outcome)));
                        if (outcome == SandboxUser::Fail) {
                            fire(events_.interstitialAdShowFailed, kUserFailure);
                        } else {
                            fire(events_.interstitialAdClosed);
                        }
                    });
}

void SandboxMediationSdk::showRewardedVideo() {
    if (rewarded_ != LoadState::Ready || screen_.busy()) {
        timeline_.after(0, [this] { fire(events_.rewardedVideoAdShowFailed, kNothingToShow); });
        return;
    }
    if (screen_.knownOutcome() == SandboxUser::Fail) {
        // As after any show, the SDK loads the next video by itself.
        info("IronSource rewarded video failed to show");
        // Queued ahead of the new load, so with "ready:0" the show failure still arrives before
        // the next availability event.
        timeline_.after(0, [this] { fire(events_.rewardedVideoAdShowFailed, kUserFailure); });
        beginRewardedLoad();
        return;
    }
    rewarded_ = LoadState::Idle;
    info("IronSource rewarded video on screen");
    timeline_.after(0, [this] {
        fire(events_.rewardedVideoAdOpened);
        fire(events_.rewardedVideoAdStarted);
    });
    screen_.present(SandboxAdKind::RewardedVideo, kNetwork, kRewardedPlacement, [this](SandboxUser outcome) {
        info(fmt::format("IronSource rewarded video ended: {}", sandboxUserName(outcome)));
        switch (outcome) {
            // Only a video watched to the end fires the reward, between the ended and closed
            // events. Skip and Close fire the closed event alone.
            case SandboxUser::Complete:
                fire(events_.rewardedVideoAdEnded);
                fire(events_.rewardedVideoAdRewarded, std::string(kRewardedPlacement));
                fire(events_.rewardedVideoAdClosed);
                break;
            case SandboxUser::Skip:
            case SandboxUser::Close:
                fire(events_.rewardedVideoAdClosed);
                break;
            case SandboxUser::Fail:
                fire(events_.rewardedVideoAdShowFailed, kUserFailure);
                break;
        }
        // Reloading after the events means their handlers still see the video as unavailable, even
        // when the next load takes 0 s.
        beginRewardedLoad();
    });
}

}  // namespace engine
