#include "platform/net/http_transfer_limits.h"

#include <fmt/format.h>

#include <optional>

#include "platform/os/console_log.h"
#include "platform/os/settings.h"

namespace engine {

namespace {

// The value of an integer setting within [lowest, highest], or nothing (an error when the
// value is there but out of range).
std::optional<long long> readWithin(const Settings& settings, ConsoleLog* log, std::string_view key,
                                    long long lowest, long long highest) {
    if (!settings.has(key)) {
        return std::nullopt;
    }
    const long long value = settings.getInt(key);
    if (value < lowest || value > highest) {
        if (log != nullptr) {
            log->error(fmt::format("setting \"{}\" is {}; expected {} to {}", key, value, lowest, highest));
        }
        return std::nullopt;
    }
    return value;
}

}  // namespace

HttpTransferLimits HttpTransferLimits::fromSettings(const Settings& settings, ConsoleLog* log) {
    HttpTransferLimits limits;
    if (const auto seconds = readWithin(settings, log, kHttpConnectSecondsKey, 1, 600)) {
        limits.connectTime = std::chrono::seconds(*seconds);
    }
    if (const auto seconds = readWithin(settings, log, kHttpStallSecondsKey, 2, 3600)) {
        limits.stallTime = std::chrono::seconds(*seconds);
    }
    if (const auto bytes = readWithin(settings, log, kHttpStallBytesPerSecondKey, 1, 65536)) {
        limits.stallBytesPerSecond = static_cast<long>(*bytes);
    }
    return limits;
}

}  // namespace engine
