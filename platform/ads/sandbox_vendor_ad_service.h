#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/sandbox_ad_settings.h"
#include "platform/ads/sandbox_timeline.h"
#include "platform/ads/vendor_ad_service.h"

namespace engine {

class ConsoleLog;

// Stands in for the engine vendor's ad service. It has two placements, as its dashboard
// would: "video" (an interstitial, ads.sandbox.ombrixAds.interstitial) and "rewardedVideo"
// (ads.sandbox.ombrixAds.rewarded). Each starts loading at initialize and again after every
// show; "ready:S" makes it ready S seconds later. The service reports no load failures, so
// "fail" and "never" both leave the placement unready. A shown ad ends as the outcome
// decider or ads.sandbox.user says: complete gives Finished, skip and close Skipped, fail
// Failed. Results arrive from tick(), which the main loop calls with the real frame time.
class SandboxVendorAdService final : public VendorAdService {
  public:
    static constexpr std::string_view kInterstitialPlacement = "video";
    static constexpr std::string_view kRewardedPlacement = "rewardedVideo";

    SandboxVendorAdService(const SandboxAdSettings& settings, ConsoleLog& log);

    void setMetaData(std::string_view category, std::string_view key, std::string_view value) override;
    void initialize(std::string_view gameId, bool testMode) override;
    bool isReady(std::string_view placementId) const override;
    void show(std::string_view placementId) override { show(placementId, nullptr); }
    void show(std::string_view placementId, ResultCallback onResult) override;

    void tick(double realSeconds) { timeline_.advance(realSeconds); }
    // Seconds of ticks until the next result; infinity when none is due.
    double secondsUntilReport() const { return timeline_.secondsUntilNext(); }
    void setOutcomeDecider(AdOutcomeDecider* decider) { screen_.setDecider(decider); }

    bool initialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    // The value of category/key when initialize was called, if it was set by then.
    std::optional<std::string> metaDataAtInit(std::string_view category, std::string_view key) const;
    bool adOnScreen() const { return screen_.busy(); }
    // The value of category/key now, if set.
    std::optional<std::string> metaData(std::string_view category, std::string_view key) const;
    // The placement loads asked, each with whether it was marked child-directed.
    const std::vector<std::pair<std::string, bool>>& requests() const { return requests_; }

  private:
    struct Placement {
        SandboxAdKind kind = SandboxAdKind::Interstitial;
        SandboxLoadBehaviour behaviour;
        bool ready = false;
    };
    using MetaData = std::map<std::pair<std::string, std::string>, std::string, std::less<>>;

    void beginLoad(const std::string& name);
    void info(std::string_view text) const;

    ConsoleLog& log_;
    SandboxTimeline timeline_;
    SandboxAdScreen screen_;
    std::map<std::string, Placement, std::less<>> placements_;
    MetaData metaData_;
    MetaData metaDataAtInit_;
    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    std::vector<std::pair<std::string, bool>> requests_;
};

}  // namespace engine
