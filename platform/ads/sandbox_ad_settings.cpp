/*
 * Turns the settings of the sandbox ads into a SandboxAdSettings and supplies the rules that check
 * the same keys. fromSettings starts from the struct's defaults and lets each key that is present
 * and valid replace its field; a bad value is logged and the default stays. The text rules call
 * the same parsers as the reading, so both accept the same spellings. Only the rules compare the
 * two retry delays with each other.
 */
#include "platform/ads/sandbox_ad_settings.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/os/console_log.h"
#include "platform/os/settings.h"

namespace engine {

namespace {

// Accepts a text only when the whole of it is a finite number, 0 or more: "2.5" gives 2.5, while
// "", "2s" and "-1" give nothing. The finiteness test is needed because from_chars also reads
// "inf" and "nan", and a NaN would pass the test for negative numbers.
std::optional<double> parseSeconds(std::string_view text) {
    double seconds = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(seconds) || seconds < 0) {
        return std::nullopt;
    }
    return seconds;
}

void reportBadValue(ConsoleLog& log, std::string_view key, std::string_view value,
                    std::string_view expected) {
    log.error(fmt::format("setting \"{}\" is \"{}\"; expected {}", key, value, expected));
}

// An absent key leaves `target` untouched without a word; an unreadable one leaves it untouched
// too, but logs the accepted forms.
void readLoadBehaviour(const Settings& settings, ConsoleLog& log, std::string_view key,
                       SandboxLoadBehaviour* target) {
    if (!settings.has(key)) {
        return;
    }
    const std::string text = settings.getString(key);
    if (const auto parsed = SandboxLoadBehaviour::parse(text)) {
        *target = *parsed;
    } else {
        reportBadValue(log, key, text, "ready:SECONDS, fail:SECONDS or never");
    }
}

// Whether a duration may be 0: the length of an ad may, a retry delay may not.
enum class Zero { Allowed, Refused };

// A finite number of seconds, not negative, and not 0 when refused: a retry after 0 seconds
// would let a load that fails at once retry within the same tick for ever.
void readSeconds(const Settings& settings, ConsoleLog& log, std::string_view key, Zero zero, double* target) {
    if (!settings.has(key)) {
        return;
    }
    const double seconds = settings.getDouble(key);
    // A value of 0 is stored when allowed; when refused it is reported and `target` keeps what it
    // had. NaN and infinity are refused either way.
    if (std::isfinite(seconds) && (zero == Zero::Allowed ? seconds >= 0 : seconds > 0)) {
        *target = seconds;
    } else {
        reportBadValue(
            log, key, fmt::format("{}", seconds),
            zero == Zero::Allowed ? "a number of seconds, 0 or more" : "a number of seconds, more than 0");
    }
}

}  // namespace

// The spelling has to match exactly, in lower case. "ready:2.5" gives Ready with 2.5 seconds;
// "never:3" gives nothing, since "never" takes no number.
std::optional<SandboxLoadBehaviour> SandboxLoadBehaviour::parse(std::string_view text) {
    if (text == "never") {
        return SandboxLoadBehaviour{Kind::Never, 0};
    }
    for (const auto& [prefix, kind] : {std::pair{std::string_view("ready:"), Kind::Ready},
                                       std::pair{std::string_view("fail:"), Kind::Fail}}) {
        if (text.starts_with(prefix)) {
            if (const auto seconds = parseSeconds(text.substr(prefix.size()))) {
                return SandboxLoadBehaviour{kind, *seconds};
            }
            // A known prefix with a bad number ends the search at once, as the other prefix cannot
            // match the same text. "fail:" ends here, because the rest is empty.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Compares with the names sandboxUserName gives, so each spelling is kept in one place. A new
// outcome has to be added to this list as well, or its name is never recognised.
std::optional<SandboxUser> parseSandboxUser(std::string_view text) {
    for (const SandboxUser outcome :
         {SandboxUser::Complete, SandboxUser::Skip, SandboxUser::Close, SandboxUser::Fail}) {
        if (text == sandboxUserName(outcome)) {
            return outcome;
        }
    }
    return std::nullopt;
}

std::string_view sandboxUserName(SandboxUser outcome) {
    switch (outcome) {
        case SandboxUser::Complete:
            return "complete";
        case SandboxUser::Skip:
            return "skip";
        case SandboxUser::Close:
            return "close";
        case SandboxUser::Fail:
            // Leaves the switch for the return below, which gives the function a result on every
            // path.
            break;
    }
    return "fail";
}

// Each text rule pairs the wording of what is expected with a test that runs the real parser. When
// the accepted forms change, the wording here and in the matching error of the reading code has to
// change with them.
std::vector<SettingRule> adSandboxSettingRules() {
    std::vector<SettingRule> rules;
    for (const std::string_view key : {kSandboxIronSourceInterstitialKey, kSandboxIronSourceRewardedKey,
                                       kSandboxOmbrixAdsInterstitialKey, kSandboxOmbrixAdsRewardedKey}) {
        rules.push_back(SettingRule::text(
            std::string(key), "ready:SECONDS, fail:SECONDS or never",
            [](std::string_view text) { return SandboxLoadBehaviour::parse(text).has_value(); }));
    }
    rules.push_back(
        SettingRule::text(std::string(kSandboxUserKey), "complete, skip, close or fail",
                          [](std::string_view text) { return parseSandboxUser(text).has_value(); }));
    // The flag goes with the Zero argument fromSettings passes for the same key: 0 is accepted for
    // the length of an ad and refused for both retry delays below.
    rules.push_back(SettingRule::numberAbove(std::string(kSandboxAdSecondsKey), 0, true,
                                             std::numeric_limits<double>::max()));
    for (const std::string_view key : {kSandboxRetrySecondsKey, kSandboxMaxRetrySecondsKey}) {
        rules.push_back(
            SettingRule::numberAbove(std::string(key), 0, false, std::numeric_limits<double>::max()));
    }
    // The retry delay grows from the first to the longest: a longest below the first is a slip.
    rules.push_back(SettingRule::numberAtLeastSetting(std::string(kSandboxMaxRetrySecondsKey),
                                                      std::string(kSandboxRetrySecondsKey)));
    return rules;
}

// Keys are read independently, so one bad value costs only its own field and the rest still apply.
SandboxAdSettings SandboxAdSettings::fromSettings(const Settings& settings, ConsoleLog& log) {
    SandboxAdSettings result;
    readLoadBehaviour(settings, log, kSandboxIronSourceInterstitialKey, &result.ironSourceInterstitial);
    readLoadBehaviour(settings, log, kSandboxIronSourceRewardedKey, &result.ironSourceRewarded);
    readLoadBehaviour(settings, log, kSandboxOmbrixAdsInterstitialKey, &result.ombrixAdsInterstitial);
    readLoadBehaviour(settings, log, kSandboxOmbrixAdsRewardedKey, &result.ombrixAdsRewarded);
    if (settings.has(kSandboxUserKey)) {
        const std::string text = settings.getString(kSandboxUserKey);
        if (const auto outcome = parseSandboxUser(text)) {
            result.user = *outcome;
        } else {
            reportBadValue(log, kSandboxUserKey, text, "complete, skip, close or fail");
        }
    }
    readSeconds(settings, log, kSandboxAdSecondsKey, Zero::Allowed, &result.adSeconds);
    readSeconds(settings, log, kSandboxRetrySecondsKey, Zero::Refused, &result.retrySeconds);
    readSeconds(settings, log, kSandboxMaxRetrySecondsKey, Zero::Refused, &result.maxRetrySeconds);
    return result;
}

}  // namespace engine
