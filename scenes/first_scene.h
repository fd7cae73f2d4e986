#pragma once

#include "game/food_categories.h"

namespace engine {
class Scene;
}

namespace tiffinora {

// Builds the first scene's objects, fields and tap bindings in one Scene::build, so every
// field is set before any onCreate runs.
void buildFirstScene(engine::Scene& scene);
// The same with the game manager's catalogs and the toppings screen made for `foodCategories`
// instead of the game's, whose rows must outlive the scene.
void buildFirstSceneWith(engine::Scene& scene, FoodCategoryTable foodCategories);

}  // namespace tiffinora
