#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/settings.h"

namespace engine {

// What one setting's value must be beyond its type: one of some names, a number in a range,
// a text of some form. The settings' types are fixed by their defaults; rules catch the
// values of the right type that the code reading them could not use, at start-up, before
// anything runs.
//
//     const std::vector<SettingRule> rules = {SettingRule::oneOf("hub.orientation", {"portrait",
//     "landscape"})}; if (const auto error = checkSettings(settings, rules)) { ... refuse to start ... }
struct SettingRule {
    std::string key;
    // What the value must be, for the message: "\"portrait\" or \"landscape\"".
    std::string expected;
    std::function<bool(const Settings::Value&)> accepts;
    // For a rule that weighs the value against other settings: called with them all once
    // `accepts` took the value; empty for most rules.
    std::function<bool(const Settings::Value&, const Settings&)> acceptsAmong{};

    static SettingRule oneOf(std::string key, std::initializer_list<std::string_view> names);
    // A whole number from `least` to `most`.
    static SettingRule integerFrom(std::string key, long long least, long long most);
    // A finite number above `above` (or at least it, when `orEqual`) and at most `most`.
    static SettingRule numberAbove(std::string key, double above, bool orEqual, double most);
    // A text that `accepts` takes.
    static SettingRule text(std::string key, std::string expected,
                            std::function<bool(std::string_view)> accepts);
    // A number no smaller than the number `otherKey` holds.
    static SettingRule numberAtLeastSetting(std::string key, std::string otherKey);
};

// The first setting a rule refuses, as "setting \"KEY\" is VALUE; expected ..."; nothing when
// every rule takes its setting. A rule for a key the settings do not have is refused too,
// so a renamed key cannot slip its rule.
std::optional<std::string> checkSettings(const Settings& settings, const std::vector<SettingRule>& rules);

// A value as the settings' messages show it: texts quoted, with bytes that are not printable
// escaped as \xNN.
std::string describeSettingValue(const Settings::Value& value);

}  // namespace engine
