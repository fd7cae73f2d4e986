#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/ad_services.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/ads/vendor_ad_service.h"
#include "platform/headless/recording_audio_server.h"

namespace tiffinora::testing {

// The mediation SDK as a test double: records every call as a line and lets the test fire
// the SDK's events when it chooses.
class RecordingMediationSdk final : public engine::MediationSdk {
  public:
    void setConsent(bool consent) override { record(consent ? "setConsent true" : "setConsent false"); }
    void setChildDirected(bool childDirected) override {
        record(childDirected ? "setChildDirected true" : "setChildDirected false");
    }
    void init(std::string_view appKey) override { record("init " + std::string(appKey)); }
    void validateIntegration() override { record("validateIntegration"); }
    void onApplicationPause(bool paused) override { record(paused ? "pause true" : "pause false"); }
    void loadBanner(std::string_view size, engine::BannerPosition position) override {
        record("loadBanner " + std::string(size) +
               (position == engine::BannerPosition::Top ? " top" : " bottom"));
    }
    void destroyBanner() override { record("destroyBanner"); }
    void loadInterstitial() override { record("loadInterstitial"); }
    void showInterstitial() override { record("showInterstitial"); }
    void showRewardedVideo() override { record("showRewardedVideo"); }

    void interstitialReady() { fire(events_.interstitialAdReady); }
    void interstitialLoadFailed() { fire(events_.interstitialAdLoadFailed, engine::AdError{510, "no fill"}); }
    void interstitialShown() { fire(events_.interstitialAdShowSucceeded); }
    void interstitialClosed() { fire(events_.interstitialAdClosed); }
    void rewardedOpened() { fire(events_.rewardedVideoAdOpened); }
    void rewardedAvailability(bool available) { fire(events_.rewardedVideoAvailabilityChanged, available); }
    void rewarded() { fire(events_.rewardedVideoAdRewarded, std::string("DefaultRewardedVideo")); }
    void rewardedClosed() { fire(events_.rewardedVideoAdClosed); }

    // Subscribers over all fourteen events.
    std::size_t subscriberCount() const;

    std::vector<std::string> calls;

  private:
    void record(std::string call) { calls.push_back(std::move(call)); }
};

// The vendor's ad service as a test double: the test says which placements are ready and
// answers the shows that asked for a result.
class RecordingVendorAdService final : public engine::VendorAdService {
  public:
    void setMetaData(std::string_view category, std::string_view key, std::string_view value) override {
        calls.push_back("metaData " + std::string(category) + " " + std::string(key) + " " +
                        std::string(value));
    }
    void initialize(std::string_view gameId, bool testMode) override {
        calls.push_back("initialize " + std::string(gameId) + (testMode ? " test" : ""));
    }
    bool isReady(std::string_view placementId) const override {
        ++readyQueries;
        return ready.count(std::string(placementId)) > 0;
    }
    void show(std::string_view placementId) override { calls.push_back("show " + std::string(placementId)); }
    void show(std::string_view placementId, ResultCallback onResult) override {
        calls.push_back("show " + std::string(placementId) + " with result");
        pendingResults.push_back(std::move(onResult));
    }

    // Answers the oldest show that is waiting for its result.
    void finishShow(engine::ShowResult result);

    std::vector<std::string> calls;
    std::set<std::string> ready;
    std::deque<ResultCallback> pendingResults;
    mutable int readyQueries = 0;
};

// The headless audio server, also keeping every change of the global pause in order.
class PauseRecordingAudioServer final : public engine::RecordingAudioServer {
  public:
    void setGlobalPause(bool paused) override {
        RecordingAudioServer::setGlobalPause(paused);
        changes.push_back(paused);
    }

    std::vector<bool> changes;
};

}  // namespace tiffinora::testing
