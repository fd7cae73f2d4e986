#pragma once

#include <chrono>
#include <string_view>
#include <vector>

namespace engine {

class ConsoleLog;
class Settings;
struct SettingRule;

// How long a transfer may take. There is no limit on the whole: a transfer that moves, however
// slowly, runs to its end (a large video on a slow link). One that stalls fails: fewer than
// `stallBytesPerSecond` for `stallTime`, waiting for the server's first byte included.
//
//   key                        default  range        meaning
//   http.connectSeconds        10       1 .. 600     the connection must be made within this
//   http.stallSeconds          120      2 .. 3600    how long a transfer may stall (curl measures
//                                                   the speed once a second: over one second a
//                                                   moving transfer could be taken for a stall)
//   http.stallBytesPerSecond   1        1 .. 65536   below this speed a transfer stalls
struct HttpTransferLimits {
    std::chrono::seconds connectTime{10};
    std::chrono::seconds stallTime{120};
    long stallBytesPerSecond = 1;

    // Reads the keys above; a missing key keeps its default, a value out of range keeps its
    // default with an error on the console naming key, value and range.
    static HttpTransferLimits fromSettings(const Settings& settings, ConsoleLog& log);
};

// The ranges above as start-up rules, so a value out of range stops the program before it runs.
std::vector<SettingRule> httpSettingRules();

inline constexpr std::string_view kHttpConnectSecondsKey = "http.connectSeconds";
inline constexpr std::string_view kHttpStallSecondsKey = "http.stallSeconds";
inline constexpr std::string_view kHttpStallBytesPerSecondKey = "http.stallBytesPerSecond";

// The defaults above as one member of the app's settings object, to be joined with the other
// members inside its braces: "{" + ... + "," + kHttpSettingsJson + "}".
inline constexpr std::string_view kHttpSettingsJson =
    R"("http": { "connectSeconds": 10, "stallSeconds": 120, "stallBytesPerSecond": 1 })";

}  // namespace engine
