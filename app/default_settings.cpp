#include "app/default_settings.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "platform/ads/sandbox_ad_settings.h"
#include "platform/net/http_transfer_limits.h"
#include "platform/store/sandbox_store_settings.h"
#include "scenes/hub_scene.h"
#include "services/qv_log_tail.h"
#include "tiffinora/languages.h"

namespace tiffinora {

namespace {
constexpr long long kMostWindowSide = 16384;
constexpr double kMostFrameSeconds = 1.0;

// "\"auto\" or a language the game ships: \"en\", \"de\", ..."
std::string languagesExpected() {
    std::string expected = "\"auto\" or a language the game ships:";
    for (const std::string_view code : kShippedLanguages) {
        expected.append(code == kShippedLanguages[0] ? " \"" : ", \"").append(code).append("\"");
    }
    return expected;
}
}  // namespace

std::string defaultSettingsJson() {
    // "developmentMode" stands for running inside the engine's editor (the hub's editor testing);
    // "logLevel" is the lowest level the console prints: debug (info and each sound started and
    // view shown), info, warning or error; "language"
    // is "auto" (the locale's) or a shipped language's code.
    return R"json({
  "app": { "developmentMode": false, "logLevel": "info", "language": "auto" },
  "window": { "width": 540, "height": 960, "vsync": true, "renderer": "auto", "fallbackFrameRate": 60 },
  "game": { "navigationMode": "Templates", "parentalGate": "on", "parentalGateSeed": 0, "parentalGateRestSeconds": 5.0,
            "picturesDir": "", "keptBoxes": 60, "hintIdleSeconds": 8.0 },
  "headless": { "frameSeconds": 0.016666666666666666 },
  "diagnostics": { "onScreenEntries": 500 },
  )json" + hubObjectSettingsJson() +
           ",\n  " + std::string(engine::kAdSandboxSettingsJson) + ",\n  " +
           std::string(engine::kStoreSandboxSettingsJson) + ",\n  " + std::string(engine::kHttpSettingsJson) +
           "\n}";
}

std::vector<engine::SettingRule> defaultSettingRules() {
    using engine::SettingRule;
    // Window sides as large as a display's texture can be; headless steps up to a second.
    std::vector<SettingRule> rules = {
        SettingRule::integerFrom("window.width", 1, kMostWindowSide),
        SettingRule::integerFrom("window.height", 1, kMostWindowSide),
        SettingRule::oneOf("game.navigationMode", {"Templates", "Objects"}),
        SettingRule::oneOf("game.parentalGate", {"on", "off"}),
        SettingRule::integerFrom("game.parentalGateSeed", 0, std::numeric_limits<std::uint32_t>::max()),
        SettingRule::numberAbove("game.parentalGateRestSeconds", 0, true, 3600),
        SettingRule::integerFrom("game.keptBoxes", 0, 10000),
        SettingRule::numberAbove("game.hintIdleSeconds", 0, false, 3600),
        SettingRule::oneOf("window.renderer", {"auto", "software", "accelerated"}),
        SettingRule::integerFrom("window.fallbackFrameRate", 1, 1000),
        SettingRule::oneOf("app.logLevel", {"debug", "info", "warning", "error"}),
        SettingRule::text("app.language", languagesExpected(),
                          [](std::string_view value) {
                              return value == "auto" ||
                                     std::find(std::begin(kShippedLanguages), std::end(kShippedLanguages),
                                               value) != std::end(kShippedLanguages);
                          }),
        SettingRule::numberAbove("headless.frameSeconds", 0, false, kMostFrameSeconds),
        SettingRule::integerFrom(std::string(QVLogTail::kMaxEntriesKey), 1, QVLogTail::kMostEntries),
    };
    for (std::vector<SettingRule> more : {hubObjectSettingRules(), engine::adSandboxSettingRules(),
                                          engine::storeSandboxSettingRules(), engine::httpSettingRules()}) {
        rules.insert(rules.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return rules;
}

}  // namespace tiffinora
