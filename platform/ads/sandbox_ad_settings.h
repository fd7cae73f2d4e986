#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/setting_rules.h"

namespace engine {

class ConsoleLog;

// How a sandbox ad answers a load: ready after some seconds, a failure after some seconds,
// or never an answer. Written "ready:SECONDS", "fail:SECONDS" or "never".
struct SandboxLoadBehaviour {
    enum class Kind { Ready, Fail, Never };
    Kind kind = Kind::Ready;
    double seconds = 1;

    static std::optional<SandboxLoadBehaviour> parse(std::string_view text);
    friend bool operator==(const SandboxLoadBehaviour&, const SandboxLoadBehaviour&) = default;
};

// What the sandbox's user does with a shown ad (ads.sandbox.user): watch it to the end, skip
// it, close it, or the ad fails to show.
enum class SandboxUser { Complete, Skip, Close, Fail };
std::optional<SandboxUser> parseSandboxUser(std::string_view text);
std::string_view sandboxUserName(SandboxUser outcome);

enum class SandboxAdKind { Interstitial, RewardedVideo };

// The settings of the sandbox ad services. Times are real (unscaled) seconds.
//
//   key                                    default      meaning
//   ads.sandbox.ironSource.interstitial    "ready:1"    an interstitial load of the mediation SDK
//   ads.sandbox.ironSource.rewarded        "ready:1"    the mediation SDK's next rewarded video
//   ads.sandbox.ombrixAds.interstitial     "ready:1"    the vendor's interstitial placement
//   ads.sandbox.ombrixAds.rewarded         "ready:1"    the vendor's rewarded placement
//   ads.sandbox.user                       "complete"   complete, skip, close or fail
//   ads.sandbox.adSeconds                  2.0          how long a shown ad lasts
//   ads.sandbox.retrySeconds               2.0          after a failed load of the mediation
//                                                       SDK's rewarded video, the wait before
//                                                       it loads again (more than 0); doubled
//                                                       after each further failure in a row
//   ads.sandbox.maxRetrySeconds            60.0         the longest of those waits (at least retrySeconds)
inline constexpr std::string_view kSandboxIronSourceInterstitialKey = "ads.sandbox.ironSource.interstitial";
inline constexpr std::string_view kSandboxIronSourceRewardedKey = "ads.sandbox.ironSource.rewarded";
inline constexpr std::string_view kSandboxOmbrixAdsInterstitialKey = "ads.sandbox.ombrixAds.interstitial";
inline constexpr std::string_view kSandboxOmbrixAdsRewardedKey = "ads.sandbox.ombrixAds.rewarded";
inline constexpr std::string_view kSandboxUserKey = "ads.sandbox.user";
inline constexpr std::string_view kSandboxAdSecondsKey = "ads.sandbox.adSeconds";
inline constexpr std::string_view kSandboxRetrySecondsKey = "ads.sandbox.retrySeconds";
inline constexpr std::string_view kSandboxMaxRetrySecondsKey = "ads.sandbox.maxRetrySeconds";

// The defaults above as one member of the app's settings object, to be joined with the
// other members inside its braces: "{" + ... + "," + kAdSandboxSettingsJson + "}".
inline constexpr std::string_view kAdSandboxSettingsJson = R"("ads": {
  "sandbox": {
    "ironSource": { "interstitial": "ready:1", "rewarded": "ready:1" },
    "ombrixAds": { "interstitial": "ready:1", "rewarded": "ready:1" },
    "user": "complete",
    "adSeconds": 2.0,
    "retrySeconds": 2.0,
    "maxRetrySeconds": 60.0
  }
})";

// What the keys above must hold, checked before a run starts.
std::vector<SettingRule> adSandboxSettingRules();

struct SandboxAdSettings {
    SandboxLoadBehaviour ironSourceInterstitial;
    SandboxLoadBehaviour ironSourceRewarded;
    SandboxLoadBehaviour ombrixAdsInterstitial;
    SandboxLoadBehaviour ombrixAdsRewarded;
    SandboxUser user = SandboxUser::Complete;
    double adSeconds = 2;
    double retrySeconds = 2;
    double maxRetrySeconds = 60;

    // Reads the keys above; a key that is missing keeps its default, a value that does not
    // parse keeps its default with an error on the console naming key and value.
    static SandboxAdSettings fromSettings(const Settings& settings, ConsoleLog& log);
};

}  // namespace engine
