#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/setting_rules.h"

namespace engine {

class ConsoleLog;
class Settings;

// How the sandbox store answers a purchase of one product: "success", "cancel", "fail",
// "pending:SECONDS" (waiting for payment, then paid after SECONDS) or "already-owned" (the
// account owned it before).
struct SandboxPurchaseOutcome {
    enum class Kind { Paid, Cancel, Fail, Pending, AlreadyOwned };
    Kind kind = Kind::Paid;
    double pendingSeconds = 0;

    static std::optional<SandboxPurchaseOutcome> parse(std::string_view text);
    friend bool operator==(const SandboxPurchaseOutcome&, const SandboxPurchaseOutcome&) = default;
};

// The settings of the sandbox store. Times are real (unscaled) seconds.
//
//   key                               default    meaning
//   store.sandbox.removeAds           "success"  how a purchase of "removeAds" ends
//   store.sandbox.unlockAll           "success"  how a purchase of "unlockAll" ends
//   store.sandbox.removeAdsPrice      "$2.99"    the price the store gives for "removeAds"
//   store.sandbox.unlockAllPrice      "$4.99"    the price the store gives for "unlockAll"
//   store.sandbox.answerSeconds       1.0        how long the store takes to answer
inline constexpr std::string_view kSandboxStoreRemoveAdsKey = "store.sandbox.removeAds";
inline constexpr std::string_view kSandboxStoreUnlockAllKey = "store.sandbox.unlockAll";
inline constexpr std::string_view kSandboxStoreRemoveAdsPriceKey = "store.sandbox.removeAdsPrice";
inline constexpr std::string_view kSandboxStoreUnlockAllPriceKey = "store.sandbox.unlockAllPrice";
inline constexpr std::string_view kSandboxStoreAnswerSecondsKey = "store.sandbox.answerSeconds";

// The defaults above as one member of the app's settings object.
inline constexpr std::string_view kStoreSandboxSettingsJson = R"("store": {
  "sandbox": {
    "removeAds": "success",
    "unlockAll": "success",
    "removeAdsPrice": "$2.99",
    "unlockAllPrice": "$4.99",
    "answerSeconds": 1.0
  }
})";

std::vector<SettingRule> storeSandboxSettingRules();

struct SandboxStoreProduct {
    std::string id;
    std::string price;
    SandboxPurchaseOutcome outcome;
};

struct SandboxStoreSettings {
    std::vector<SandboxStoreProduct> products = {{"removeAds", "$2.99", {}}, {"unlockAll", "$4.99", {}}};
    double answerSeconds = 1;

    // Reads the keys above; a missing key keeps its default, a value that does not parse
    // keeps its default with an error naming key and value.
    static SandboxStoreSettings fromSettings(const Settings& settings, ConsoleLog& log);
};

}  // namespace engine
