#pragma once

#include <string>
#include <vector>

#include "ads/basic_ad_network.h"
#include "platform/ads/mediation_sdk.h"
#include "services/event_subscriptions.h"

namespace tiffinora {

// The adapter of the mediation SDK, which reaches the network IronSource: banner, interstitials
// and rewarded videos. Interstitials are loaded on request; rewarded videos are never requested
// from the SDK, which announces their availability on its own. The SDK's events become the
// adapter's reports (BasicAdNetwork) with the flags already set.
//
// The network is "ironSource" from its settings ("hub.ironSource.*",
// "ads.sandbox.ironSource.*") to its code; the configuration calls it "QVIronSource", its log
// lines say "IronSource ...", as the server and the log's readers know them.
class QVIronSourceImplementation : public engine::Cloneable<QVIronSourceImplementation, BasicAdNetwork> {
  public:
    static constexpr std::string_view kConfigurationName = "QVIronSource";
    static constexpr std::string_view kAppKeyAndroidKey = "hub.ironSource.appKeyAndroid";
    static constexpr std::string_view kAppKeyIOSKey = "hub.ironSource.appKeyIOS";
    static constexpr std::string_view kBannerPositionKey = "hub.ironSource.bannerPosition";

    std::string appKeyAndroid;
    std::string appKeyIOS;  // for an iOS build; nothing here reads it
    std::string appKey;
    bool interstitialRequested = false;
    bool interstitialLoaded = false;
    bool videoRequested = false;
    bool videoLoaded = false;
    engine::BannerPosition bannerPosition = engine::BannerPosition::Bottom;
    // A rewarded video is on screen and has not earned its reward yet.
    bool videoShowing = false;

    std::string_view className() const override { return "QVIronSourceImplementation"; }
    std::string_view configurationName() const override { return kConfigurationName; }
    bool servesBanner() const override { return true; }

    // hub.ironSource.appKeyAndroid "tiffinora-android-sandbox", .appKeyIOS
    // "tiffinora-ios-sandbox", .bannerPosition "bottom" or "top".
    void applySettings(const engine::Settings& settings, engine::ConsoleLog& log) override;
    static std::string settingsJson();
    static std::vector<engine::SettingRule> settingRules();

    void InitializeAdNetwork() override;
    void RequestBanner() override;
    void DestroyBanner() override;
    void RequestInterstitial() override;
    void RequestVideoAd() override;
    void ShowInterstitialAd() override;
    void ShowVideoAd() override;
    bool IsInterstitialRequested() const override { return interstitialRequested; }
    bool IsInterstitialLoaded() const override { return interstitialLoaded; }
    bool IsVideoAdRequested() const override { return videoRequested; }
    bool IsVideoAdLoaded() const override { return videoLoaded; }

    // The SDK's events, in the order they are subscribed.
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const engine::AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const engine::AdError& /*error*/) {}
    void InterstitialAdClickedEvent() {}
    void InterstitialAdOpenedEvent() {}
    void InterstitialAdClosedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent() {}
    void RewardedVideoAdEndedEvent() {}
    void RewardedVideoAdRewardedEvent(const std::string& placement);
    void RewardedVideoAdShowFailedEvent(const engine::AdError& error);

    // Subscribes the handlers the first time the component is enabled, and only then: a
    // disabled component never reports. They are unsubscribed when it is destroyed, so a
    // duplicate hub that destroys itself leaves nothing behind.
    void onEnable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

  private:
    engine::MediationSdk& sdk() const;
    void subscribe(engine::MediationSdk& sdk);

    // Copying an adapter copies its settings and flags, not its subscriptions.
    EventSubscriptions subscriptions_;
};

}  // namespace tiffinora
