#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/setting_rules.h"
#include "platform/scene/scene_object.h"

namespace engine {
class Scene;
}  // namespace engine

namespace tiffinora {

// The ad network adapters a hub object carries, in their default priority order: how they go
// on the object, and the defaults and rules of their settings, which join the hub's.
struct AdNetworkSet {
    void (*addTo)(engine::SceneObject& hub) = nullptr;
    std::vector<std::string> (*settingsJson)() = nullptr;
    std::vector<engine::SettingRule> (*settingRules)() = nullptr;
};

// The adapters `Networks`, in that order.
template <class... Networks>
AdNetworkSet adNetworkSet() {
    return {[](engine::SceneObject& hub) { (hub.addComponent<Networks>(), ...); },
            [] { return std::vector<std::string>{Networks::settingsJson()...}; },
            [] {
                std::vector<engine::SettingRule> rules;
                for (std::vector<engine::SettingRule> more : {Networks::settingRules()...}) {
                    rules.insert(rules.end(), std::make_move_iterator(more.begin()),
                                 std::make_move_iterator(more.end()));
                }
                return rules;
            }};
}

// The game's ad networks. A new network is its own files in ads/ and its name in the list in
// hub_scene.cpp (with its include); the hub finds it by the name it declares.
AdNetworkSet gameAdNetworks();

// The settings of the parental gate: "on" or "off", and the seed of its questions (0 draws one).
inline constexpr std::string_view kParentalGateKey = "game.parentalGate";
inline constexpr std::string_view kParentalGateSeedKey = "game.parentalGateSeed";
inline constexpr std::string_view kParentalGateRestKey = "game.parentalGateRestSeconds";

// Builds the services hub as scene data: the object "QVUtilities" with the hub and the ad
// network adapters of `networks` (the game's, unless a test brings its own), set from the scene's
// settings (when it has any), and below it the consent pop-ups, the message pop-up, the parental gate,
// the cross-promotion canvases, the social-share panel and the pre-loader. Call it inside
// Scene::build, so that every field is set before the hub's creation runs.
engine::SceneObject& buildHub(engine::Scene& scene, const AdNetworkSet& networks = gameAdNetworks());

// The settings of the hub object, with their defaults: the hub's and those of every ad network
// of `networks`, as the app's settings member "hub": {...}; and what they must hold.
std::string hubObjectSettingsJson(const AdNetworkSet& networks = gameAdNetworks());
std::vector<engine::SettingRule> hubObjectSettingRules(const AdNetworkSet& networks = gameAdNetworks());

}  // namespace tiffinora
