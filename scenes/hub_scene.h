#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
class SceneObject;
struct SettingRule;
}  // namespace engine

namespace tiffinora {

// The settings of the parental gate: "on" or "off", and the seed of its questions (0 draws one).
inline constexpr std::string_view kParentalGateKey = "game.parentalGate";
inline constexpr std::string_view kParentalGateSeedKey = "game.parentalGateSeed";
inline constexpr std::string_view kParentalGateRestKey = "game.parentalGateRestSeconds";

// Builds the services hub as scene data: the object "QVUtilities" with the hub and the ad
// network adapters (a new network is a name in the list in hub_scene.cpp), set from the scene's settings
// (when it has any), and below it the consent pop-ups, the message pop-up, the parental gate, the
// cross-promotion canvases, the social-share panel and the pre-loader. Call it inside Scene::build, so that
// every field is set before the hub's creation runs.
engine::SceneObject& buildHub(engine::Scene& scene);

// The settings of the hub object, with their defaults: the hub's and those of every ad network
// it carries, as the app's settings member "hub": {...}; and what they must hold.
std::string hubObjectSettingsJson();
std::vector<engine::SettingRule> hubObjectSettingRules();

}  // namespace tiffinora
