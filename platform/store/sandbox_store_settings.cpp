/*
 * Turns the sandbox store's text settings into typed values: how each product's purchase ends, its
 * price and the delay before an answer. One function supplies rules that describe acceptable
 * values, another reads the settings into a result that starts from defaults. Both rely on the
 * same outcome parser, so a form accepted by the rule is also accepted on reading.
 */
#include "platform/store/sandbox_store_settings.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "platform/ads/sandbox_ad_settings.h"
#include "platform/os/console_log.h"
#include "platform/os/settings.h"

namespace engine {

namespace {

// Shown both by the rules and in the error below; it has to be kept in step with the forms parse
// accepts.
constexpr std::string_view kOutcomeForms = "success, cancel, fail, pending:SECONDS or already-owned";

}  // namespace

// Matches whole names exactly, case included, and gives nullopt for anything else.
std::optional<SandboxPurchaseOutcome> SandboxPurchaseOutcome::parse(std::string_view text) {
    using Kind = SandboxPurchaseOutcome::Kind;
    for (const auto& [name, kind] : {std::pair{std::string_view("success"), Kind::Paid},
                                     std::pair{std::string_view("cancel"), Kind::Cancel},
                                     std::pair{std::string_view("fail"), Kind::Fail},
                                     std::pair{std::string_view("already-owned"), Kind::AlreadyOwned}}) {
        if (text == name) {
            return SandboxPurchaseOutcome{kind, 0};
        }
    }
    constexpr std::string_view pending = "pending:";
    // For "pending:30" the part handed on is "30". A bare "pending" lacks the colon and matches
    // nothing, and seconds that do not parse fall through to nullopt.
    if (text.starts_with(pending)) {
        if (const auto seconds = parseSandboxSeconds(text.substr(pending.size()))) {
            return SandboxPurchaseOutcome{Kind::Pending, *seconds};
        }
    }
    return std::nullopt;
}

std::vector<SettingRule> storeSandboxSettingRules() {
    std::vector<SettingRule> rules;
    for (const std::string_view key : {kSandboxStoreRemoveAdsKey, kSandboxStoreUnlockAllKey}) {
        rules.push_back(SettingRule::text(
            std::string(key), std::string(kOutcomeForms),
            [](std::string_view text) { return SandboxPurchaseOutcome::parse(text).has_value(); }));
    }
    for (const std::string_view key : {kSandboxStoreRemoveAdsPriceKey, kSandboxStoreUnlockAllPriceKey}) {
        rules.push_back(SettingRule::text(std::string(key), "a price, not empty",
                                          [](std::string_view text) { return !text.empty(); }));
    }
    rules.push_back(SettingRule::numberAbove(std::string(kSandboxStoreAnswerSecondsKey), 0, true,
                                             std::numeric_limits<double>::max()));
    return rules;
}

// Starts from the defaults and replaces a value only when its setting is present and valid, so one
// bad setting leaves the others in force.
SandboxStoreSettings SandboxStoreSettings::fromSettings(const Settings& settings, ConsoleLog& log) {
    SandboxStoreSettings result;
    const struct {
        std::string_view outcomeKey;
        std::string_view priceKey;
    } keys[] = {{kSandboxStoreRemoveAdsKey, kSandboxStoreRemoveAdsPriceKey},
                {kSandboxStoreUnlockAllKey, kSandboxStoreUnlockAllPriceKey}};
    // Keys and products are paired by position, so the rows of keys must follow the order of
    // result.products and there must be a row for each product.
    for (std::size_t i = 0; i < result.products.size(); ++i) {
        SandboxStoreProduct& product = result.products[i];
        if (settings.has(keys[i].outcomeKey)) {
            const std::string text = settings.getString(keys[i].outcomeKey);
            if (const auto outcome = SandboxPurchaseOutcome::parse(text)) {
                product.outcome = *outcome;
            } else {
                log.error(fmt::format("setting \"{}\" is \"{}\"; expected {}", keys[i].outcomeKey, text,
                                      kOutcomeForms));
            }
        }
        // An empty price is passed over without a log line, and the default price stays.
        if (settings.has(keys[i].priceKey) && !settings.getString(keys[i].priceKey).empty()) {
            product.price = settings.getString(keys[i].priceKey);
        }
    }
    if (settings.has(kSandboxStoreAnswerSecondsKey)) {
        const double seconds = settings.getDouble(kSandboxStoreAnswerSecondsKey);
        // Infinity would pass the comparison alone, and a purchase would then never be answered;
        // isfinite keeps it out, along with NaN. Zero is allowed and adds no delay.
        if (std::isfinite(seconds) && seconds >= 0) {
            result.answerSeconds = seconds;
        } else {
            log.error(fmt::format("setting \"{}\" is \"{}\"; expected a number of seconds, 0 or more",
                                  kSandboxStoreAnswerSecondsKey, seconds));
        }
    }
    return result;
}

}  // namespace engine
