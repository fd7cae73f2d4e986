#pragma once

#include <string_view>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace tiffinora {

// The settings of the parental gate: "on" or "off", and the seed of its questions (0 draws one).
inline constexpr std::string_view kParentalGateKey = "game.parentalGate";
inline constexpr std::string_view kParentalGateSeedKey = "game.parentalGateSeed";

// Builds the services hub as scene data: the object "QVUtilities" with the hub and both ad
// adapters, set from the scene's settings (when it has any), and below it the consent
// pop-ups, the message pop-up, the parental gate, the cross-promotion canvases, the social-share panel and
// the pre-loader. Call it inside Scene::build, so that every field is set before the hub's creation runs.
engine::SceneObject& buildHub(engine::Scene& scene);

}  // namespace tiffinora
