#pragma once

#include <string>

#include "ads/basic_ad_network.h"
#include "platform/ads/vendor_ad_service.h"
#include "platform/scene/routine.h"

namespace tiffinora {

// The adapter of the engine vendor's ad service, the network OmbrixAds: interstitials and
// rewarded videos, no banner. The service tells nothing about loads, so while a request is
// open the adapter polls its placement every 0.1 seconds of game time and turns what it sees
// into load reports (BasicAdNetwork). A placement still unready after 41 polls in a row (the
// single-precision counter reaches 4.0 only then) is reported as a failure, and the poll goes
// on.
//
// The network is "ombrixAds" from its settings ("hub.ombrixAds.*", "ads.sandbox.ombrixAds.*")
// to its code; the configuration calls it "QVOmbrixAds", its log lines say "Ombrix ..." and
// "OmbrixAds ...", as the server and the log's readers know them.
class QVOmbrixAdsImplementation : public engine::Cloneable<QVOmbrixAdsImplementation, BasicAdNetwork> {
  public:
    static constexpr std::string_view kConfigurationName = "QVOmbrixAds";
    static constexpr std::string_view kAndroidGameIdKey = "hub.ombrixAds.androidGameId";
    static constexpr std::string_view kIosGameIdKey = "hub.ombrixAds.iosGameId";
    static constexpr std::string_view kTestModeKey = "hub.ombrixAds.testMode";
    static constexpr std::string_view kRewardedVideoPlacementKey = "hub.ombrixAds.rewardedVideoPlacement";
    static constexpr std::string_view kVideoPlacementKey = "hub.ombrixAds.videoPlacement";
    static constexpr double kPollSeconds = 0.1;
    static constexpr float kTimeOutSeconds = 4.0f;

    std::string ANDROIDID;
    std::string IOSID;  // for an iOS build; nothing here reads it
    std::string rewardedVideoPlacementString = "rewardedVideo";
    std::string videoPlacementString = "video";
    bool videoRequested = false;
    bool videoLoaded = false;
    bool interstitialRequested = false;
    bool interstitialLoaded = false;
    bool videoForced = false;
    bool TEST_MODE = false;
    float timeOut = 0;
    float timeOutInterstitial = 0;

    std::string_view className() const override { return "QVOmbrixAdsImplementation"; }
    std::string_view configurationName() const override { return kConfigurationName; }

    // hub.ombrixAds.androidGameId "4173025", .iosGameId "4173024", .testMode true,
    // .rewardedVideoPlacement "rewardedVideo", .videoPlacement "video".
    void applySettings(const engine::Settings& settings, engine::ConsoleLog& log) override;
    static std::string settingsJson();

    void InitializeAdNetwork() override;
    void ApplyConsent() override;
    void RequestInterstitial() override;
    void RequestVideoAd() override;
    void ShowInterstitialAd() override;
    void ShowVideoAd() override;
    void ShowForcedVideoAd() override;
    bool IsInterstitialRequested() const override { return interstitialRequested; }
    bool IsInterstitialLoaded() const override { return interstitialLoaded; }
    bool IsVideoAdRequested() const override { return videoRequested; }
    bool IsVideoAdLoaded() const override { return videoLoaded; }

    // The poll; runs for as long as the adapter's object is active.
    engine::Routine OmbrixAdsCheckLoop();
    void HandleShowResult(engine::ShowResult result);

  private:
    engine::VendorAdService& service() const;
    // A result callback that reaches this adapter only while it exists.
    engine::VendorAdService::ResultCallback resultCallback();
    void pollVideo(engine::VendorAdService& ads);
    void pollInterstitial(engine::VendorAdService& ads);
};

}  // namespace tiffinora
