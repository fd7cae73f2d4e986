#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/mediation_sdk.h"
#include "platform/ads/sandbox_ad_settings.h"
#include "platform/ads/sandbox_timeline.h"

namespace engine {

class ConsoleLog;

// Stands in for the mediation SDK. After init it loads a rewarded video by itself and
// announces its availability as ads.sandbox.ironSource.rewarded says. Like the SDK in the
// field it loads the next one by itself after every show, watched or failed, and after a
// failed load once ads.sandbox.retrySeconds have passed (the wait doubles with each further
// failure in a row, up to ads.sandbox.maxRetrySeconds). Interstitials load on request as
// ads.sandbox.ironSource.interstitial says. "fail" reports the load as failed ("unavailable"
// for rewarded videos); "never" reports nothing. Shown ads end as the outcome decider or
// ads.sandbox.user says. Everything is reported from tick(), which the main loop calls once
// a frame with the real frame time.
class SandboxMediationSdk final : public MediationSdk {
  public:
    static constexpr std::string_view kRewardedPlacement = "DefaultRewardedVideo";

    SandboxMediationSdk(const SandboxAdSettings& settings, ConsoleLog& log);

    void setConsent(bool consent) override;
    void setChildDirected(bool childDirected) override;
    void init(std::string_view appKey) override;
    void validateIntegration() override;
    void onApplicationPause(bool paused) override { paused_ = paused; }
    void loadBanner(std::string_view size, BannerPosition position) override;
    void destroyBanner() override;
    void loadInterstitial() override;
    void showInterstitial() override;
    void showRewardedVideo() override;

    // Advances the sandbox's clock; nothing moves while the application is paused.
    void tick(double realSeconds);
    // Seconds of ticks until the next report; infinity while paused or when none is due.
    double secondsUntilReport() const;
    void setOutcomeDecider(AdOutcomeDecider* decider) { screen_.setDecider(decider); }

    bool initialized() const { return initialized_; }
    const std::string& appKey() const { return appKey_; }
    // The consent given before init, if any.
    std::optional<bool> consentAtInit() const { return consentAtInit_; }
    // The consent last given, if any.
    std::optional<bool> consent() const { return consent_; }
    // Whether requests are marked as directed to children.
    bool childDirected() const { return childDirected_; }
    // The requests made (banner, interstitial, rewarded video loads), each with whether it was
    // marked child-directed.
    const std::vector<std::pair<std::string, bool>>& requests() const { return requests_; }
    bool bannerShown() const { return bannerShown_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    bool interstitialReady() const { return interstitial_ == LoadState::Ready; }
    bool rewardedVideoAvailable() const { return rewarded_ == LoadState::Ready; }
    bool adOnScreen() const { return screen_.busy(); }

  private:
    enum class LoadState { Idle, Loading, Ready };

    void beginRewardedLoad();
    void info(std::string_view text) const;
    // Records a request and says how it is marked.
    void noteRequest(std::string_view what);

    SandboxAdSettings settings_;
    ConsoleLog& log_;
    SandboxTimeline timeline_;
    SandboxAdScreen screen_;
    bool initialized_ = false;
    bool paused_ = false;
    std::optional<bool> consent_;
    std::optional<bool> consentAtInit_;
    bool childDirected_ = false;
    std::vector<std::pair<std::string, bool>> requests_;
    std::string appKey_;
    bool bannerShown_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    LoadState interstitial_ = LoadState::Idle;
    LoadState rewarded_ = LoadState::Idle;
    // The wait before the rewarded video is loaded again after its next failed load.
    double nextRewardedRetrySeconds_;
};

}  // namespace engine
