#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "services/privacy_policy.h"

#include "platform/os/setting_rules.h"

namespace engine {
class ConsoleLog;
}  // namespace engine

namespace tiffinora {

class QVUtilities;

// The hub's settings, with their defaults:
//
//   hub.gameBundle                     "com.glimmerkeep.tiffinora"
//   hub.domain                         "Glimmerkeep"             the publisher identity
//   hub.androidTarget                  "GooglePlay"              or "Amazon"
//   hub.orientation                    "portrait"                or "landscape"
//   hub.baseUrl                        "http://127.0.0.1:8765/GSrvrsControl/"
//   hub.editorTesting                  false                     ENABLE_EDITOR_TESTING
//   hub.<network>.*                    each ad network adapter's own (BasicAdNetwork::applySettings)
//   hub.testDevices                    the test-device identifiers, comma-separated
//   hub.privacyPolicy.publisherN.domain / .address   (N = 1..7) the publishers' policies
//
// ENABLE_EDITOR_TESTING simulates rewarded videos only in development mode, which stands for
// running inside the engine's editor: the app's bool setting kDevelopmentModeKey, when the app
// has one.
inline constexpr std::string_view kDevelopmentModeKey = "app.developmentMode";

inline constexpr std::array<std::string_view, 7> kDefaultTestDeviceIds = {
    "AE6168A2FDC38227C83233D8DE792648", "48C8D1527ACFEAFAA75AC40593301FAA",
    "9C861C783ADD5DE1173FCDC056292A88", "B31053A6B5F3EEB1B5562A66F1A43574",
    "7CBCBBABFADC6949E7B986022CCEB101", "34F479A892224547BD6F1DB9A0C80EC0",
    "296C97E26C6B8E3A3623DA6B844079C3",
};

struct PublisherDefault {
    std::string_view domain;
    std::string_view address;
};
inline constexpr std::array<PublisherDefault, 7> kDefaultPrivacyPolicies = {{
    {"Glimmerkeep", "https://www.glimmerkeep.example/privacy-policy"},
    {"GlimmerkeepKids", "https://kids.glimmerkeep.example/privacy-policy"},
    {"Tiffinworks", "https://www.tiffinworks.example/privacy"},
    {"Lunchlark", "https://lunchlark.example/privacy.html"},
    {"Bentobloom", "https://www.bentobloom.example/legal/privacy"},
    {"Pockethearth", "https://pockethearth.example/privacy-policy"},
    {"Mossmallow", "https://www.mossmallow.example/privacy"},
}};

std::vector<std::string> defaultTestDeviceIds();
std::vector<PublisherPrivacyPolicy> defaultPrivacyPolicies();

// The defaults above as one member of the app's settings object ("hub": {...}), to be joined
// with the other members inside its braces. The ad networks' members ("name": {...}, as their
// settingsJson gives them) go inside it; scenes/hub_scene gathers them for the networks the
// hub object carries (hubObjectSettingsJson).
std::string hubSettingsJson(const std::vector<std::string>& adNetworkMembers);

// What the hub's own choice and address settings must hold, checked before a run starts.
std::vector<engine::SettingRule> hubSettingRules();

// Puts the settings into the hub and, through their applySettings, the ad network adapters on
// its object, as scene data would. A key the settings lack keeps the field as it is; a value
// that names no option keeps it with an error on the console.
void applyHubSettings(const engine::Settings& settings, QVUtilities& hub, engine::ConsoleLog& log);

}  // namespace tiffinora
