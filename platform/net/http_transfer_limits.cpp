/*
 * Reads the transfer limits from the settings and offers the same bounds as start-up rules. Both
 * draw on the three Range constants, so a changed bound applies to both. Each setting stands
 * alone: a rejected one keeps its default while the others still take effect.
 */
#include "platform/net/http_transfer_limits.h"

#include <fmt/format.h>

#include <optional>

#include "platform/os/console_log.h"
#include "platform/os/setting_rules.h"
#include "platform/os/settings.h"

namespace engine {

namespace {

// Both bounds are inclusive: a connect time of 600 is accepted, 601 is not.
struct Range {
    std::string_view key;
    long long lowest;
    long long highest;
};
constexpr Range kConnectSeconds{kHttpConnectSecondsKey, 1, 600};
constexpr Range kStallSeconds{kHttpStallSecondsKey, 2, 3600};
constexpr Range kStallBytesPerSecond{kHttpStallBytesPerSecondKey, 1, 65536};

// The value of an integer setting within [lowest, highest], or nothing (an error when the
// value is there but out of range).
std::optional<long long> readWithin(const Settings& settings, ConsoleLog& log, const Range& range) {
    // A missing key is normal and returns without an error; only a present value can be reported.
    if (!settings.has(range.key)) {
        return std::nullopt;
    }
    const long long value = settings.getInt(range.key);
    // A stall time of 1 is below the lowest value, 2, so it is logged with "expected 2 to 3600"
    // and the caller keeps 120.
    if (value < range.lowest || value > range.highest) {
        log.error(fmt::format("setting \"{}\" is {}; expected {} to {}", range.key, value, range.lowest,
                              range.highest));
        return std::nullopt;
    }
    return value;
}

}  // namespace

HttpTransferLimits HttpTransferLimits::fromSettings(const Settings& settings, ConsoleLog& log) {
    HttpTransferLimits limits;
    if (const auto seconds = readWithin(settings, log, kConnectSeconds)) {
        limits.connectTime = std::chrono::seconds(*seconds);
    }
    if (const auto seconds = readWithin(settings, log, kStallSeconds)) {
        limits.stallTime = std::chrono::seconds(*seconds);
    }
    if (const auto bytes = readWithin(settings, log, kStallBytesPerSecond)) {
        // The range check has already capped the value at 65536, so it fits even a 32-bit long.
        limits.stallBytesPerSecond = static_cast<long>(*bytes);
    }
    return limits;
}

std::vector<SettingRule> httpSettingRules() {
    std::vector<SettingRule> rules;
    // A further setting must be added to this list as well as read in fromSettings, or the
    // start-up rules will not cover it.
    for (const Range& range : {kConnectSeconds, kStallSeconds, kStallBytesPerSecond}) {
        rules.push_back(SettingRule::integerFrom(std::string(range.key), range.lowest, range.highest));
    }
    return rules;
}

}  // namespace engine
