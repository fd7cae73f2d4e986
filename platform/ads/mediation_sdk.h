#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/scene/event.h"

namespace engine {

enum class BannerPosition { Top, Bottom };

// The banner size that lets the SDK pick width and height for the screen.
inline constexpr std::string_view kSmartBannerSize = "SMART";

struct AdError {
    int code = 0;
    std::string description;
};

class MediationSdk;

// The mediation SDK's events, in the order an adapter subscribes to them. Only the SDK fires
// them, on the main thread.
struct MediationSdkEvents {
    Event<MediationSdk> interstitialAdReady;
    Event<MediationSdk, const AdError&> interstitialAdLoadFailed;
    Event<MediationSdk> interstitialAdShowSucceeded;
    Event<MediationSdk, const AdError&> interstitialAdShowFailed;
    Event<MediationSdk> interstitialAdClicked;
    Event<MediationSdk> interstitialAdOpened;
    Event<MediationSdk> interstitialAdClosed;
    Event<MediationSdk> rewardedVideoAdOpened;
    Event<MediationSdk> rewardedVideoAdClosed;
    Event<MediationSdk, bool> rewardedVideoAvailabilityChanged;
    Event<MediationSdk> rewardedVideoAdStarted;
    Event<MediationSdk> rewardedVideoAdEnded;
    Event<MediationSdk, const std::string&> rewardedVideoAdRewarded;  // the placement's name
    Event<MediationSdk, const AdError&> rewardedVideoAdShowFailed;
};

// The client of the ad mediation SDK: it loads and shows interstitials, announces rewarded
// videos as they become available (nobody asks it to load one) and serves a banner.
class MediationSdk {
  public:
    virtual ~MediationSdk() = default;

    // Consent to personalised ads; given before init, and again whenever the answer changes.
    virtual void setConsent(bool consent) = 0;
    // Whether every ad request is marked as directed to children; given before init.
    virtual void setChildDirected(bool childDirected) = 0;
    virtual void init(std::string_view appKey) = 0;
    // Diagnostic output about the integration only.
    virtual void validateIntegration() = 0;
    virtual void onApplicationPause(bool paused) = 0;

    virtual void loadBanner(std::string_view size, BannerPosition position) = 0;
    virtual void destroyBanner() = 0;
    virtual void loadInterstitial() = 0;
    virtual void showInterstitial() = 0;
    // Shows the available rewarded video without naming a placement.
    virtual void showRewardedVideo() = 0;

    MediationSdkEvents& events() { return events_; }

  protected:
    // What an SDK implementation fires its events through.
    template <class... Args, class... Values>
    static void fire(const Event<MediationSdk, Args...>& event, Values&&... values) {
        event.fire(std::forward<Values>(values)...);
    }

    MediationSdkEvents events_;
};

}  // namespace engine
