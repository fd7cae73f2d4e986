/*
 * Checks how the connect time, stall time and stall speed limits are read from settings. Each case
 * loads the default settings text with one override, passes the result to fromSettings(), then
 * compares the limits and looks in the captured log for a complaint about that setting.
 */
#include "platform/net/http_transfer_limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/console_log.h"
#include "platform/os/settings.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(HttpTransferLimits, SettingsWithinRangeApplyAndOthersKeepTheDefaultWithAnError) {
    struct Case {
        std::string override;
        HttpTransferLimits expected;
        bool refused;
    };
    const HttpTransferLimits defaults;
    // Values next to each other pin the edges of the stall time range: 2 and 3600 seconds are
    // accepted, 1 and 3601 refused. A refused value leaves all three limits at their defaults.
    const Case cases[] = {
        {"http.stallSeconds=120", defaults, false},
        {"http.stallSeconds=2", {.connectTime = 10s, .stallTime = 2s, .stallBytesPerSecond = 1}, false},
        {"http.stallSeconds=3600", {.connectTime = 10s, .stallTime = 3600s, .stallBytesPerSecond = 1}, false},
        {"http.stallBytesPerSecond=512",
         {.connectTime = 10s, .stallTime = 120s, .stallBytesPerSecond = 512},
         false},
        {"http.connectSeconds=3", {.connectTime = 3s, .stallTime = 120s, .stallBytesPerSecond = 1}, false},
        // 0 would switch the stall check off and let a silent server hold a transfer for good.
        {"http.stallSeconds=0", defaults, true},
        // Shorter than two of curl's once-a-second speed measurements: a moving transfer could fail.
        {"http.stallSeconds=1", defaults, true},
        {"http.stallBytesPerSecond=0", defaults, true},
        {"http.stallSeconds=3601", defaults, true},
        {"http.stallBytesPerSecond=65537", defaults, true},
        {"http.connectSeconds=-1", defaults, true},
        {"http.connectSeconds=601", defaults, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.override);
        std::string error;
        // The settings text is a list of members without its enclosing braces, so they are added
        // here to make a JSON object.
        const auto settings =
            Settings::load("{" + std::string(kHttpSettingsJson) + "}", std::nullopt, {c.override}, &error);
        ASSERT_TRUE(settings) << error;
        ConsoleLog log;
        // Capture has to be on before fromSettings() runs, so that contains() can find what it
        // logs.
        log.setCapture(true);
        const HttpTransferLimits limits = HttpTransferLimits::fromSettings(*settings, log);
        EXPECT_EQ(limits.connectTime, c.expected.connectTime);
        EXPECT_EQ(limits.stallTime, c.expected.stallTime);
        EXPECT_EQ(limits.stallBytesPerSecond, c.expected.stallBytesPerSecond);
        const std::string key = c.override.substr(0, c.override.find('='));
        // This compares in both directions: a refused value must be logged under its key, and an
        // accepted one must not. For "http.stallSeconds=0" the key is "http.stallSeconds".
        EXPECT_EQ(log.contains("setting \"" + key + "\""), c.refused);
    }
}

// The defaults exist twice, in the settings text and in the struct itself. Changing one without
// the other fails here.
TEST(HttpTransferLimits, TheDefaultsInTheSettingsAreTheBuiltInOnes) {
    std::string error;
    const auto settings =
        Settings::load("{" + std::string(kHttpSettingsJson) + "}", std::nullopt, {}, &error);
    ASSERT_TRUE(settings) << error;
    ConsoleLog log;
    const HttpTransferLimits read = HttpTransferLimits::fromSettings(*settings, log);
    const HttpTransferLimits builtIn;
    EXPECT_EQ(read.connectTime, builtIn.connectTime);
    EXPECT_EQ(read.stallTime, builtIn.stallTime);
    EXPECT_EQ(read.stallBytesPerSecond, builtIn.stallBytesPerSecond);
}

}  // namespace
}  // namespace engine
