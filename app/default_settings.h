#pragma once

#include <string>
#include <vector>

#include "platform/os/setting_rules.h"

namespace tiffinora {

// Every setting the game knows, with its default, as one JSON object. A settings file and
// --set overrides may change these values but not add keys.
std::string defaultSettingsJson();

// What the values of those settings must be beyond their types (choices, ranges, forms):
// the app's own, the hub's and the sandbox ads'. A run whose settings break one does not start.
std::vector<engine::SettingRule> defaultSettingRules();

}  // namespace tiffinora
