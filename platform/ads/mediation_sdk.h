#pragma once

#include <string>
#include <string_view>

#include "platform/ads/signal.h"

namespace engine {

enum class BannerPosition { Top, Bottom };

// The banner size that lets the SDK pick width and height for the screen.
inline constexpr std::string_view kSmartBannerSize = "SMART";

struct AdError {
    int code = 0;
    std::string description;
};

// The mediation SDK's events, in the order an adapter subscribes to them. Delivered on the
// main thread.
struct MediationSdkEvents {
    Signal<> interstitialAdReady;
    Signal<const AdError&> interstitialAdLoadFailed;
    Signal<> interstitialAdShowSucceeded;
    Signal<const AdError&> interstitialAdShowFailed;
    Signal<> interstitialAdClicked;
    Signal<> interstitialAdOpened;
    Signal<> interstitialAdClosed;
    Signal<> rewardedVideoAdOpened;
    Signal<> rewardedVideoAdClosed;
    Signal<bool> rewardedVideoAvailabilityChanged;
    Signal<> rewardedVideoAdStarted;
    Signal<> rewardedVideoAdEnded;
    Signal<const std::string&> rewardedVideoAdRewarded;  // the placement's name
    Signal<const AdError&> rewardedVideoAdShowFailed;
};

// The client of the ad mediation SDK: it loads and shows interstitials, announces rewarded
// videos as they become available (nobody asks it to load one) and serves a banner.
class MediationSdk {
  public:
    virtual ~MediationSdk() = default;

    // Consent to personalised ads; given before init.
    virtual void setConsent(bool consent) = 0;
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
    MediationSdkEvents events_;
};

}  // namespace engine
