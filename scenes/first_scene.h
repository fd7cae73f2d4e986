#pragma once

namespace engine {
class Scene;
}

namespace tiffinora {

// Builds the first scene's objects, fields and tap bindings in one Scene::build, so every
// field is set before any onCreate runs.
void buildFirstScene(engine::Scene& scene);

}  // namespace tiffinora
