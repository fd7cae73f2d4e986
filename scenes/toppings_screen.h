#pragma once

#include <cstddef>
#include <string_view>

#include "game/food_categories.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace tiffinora {

class BasePanel;
struct ScreenContext;

// The toppings panel template "ToppingsScene", switched off below `parent`: the lunchbox in
// every shape and colour (one shown), a slot per category of `categories`, the two sets of
// category buttons, a side grid per category with paging arrows and locked items, the "next"
// buttons and the final buttons. The table's rows must outlive the panel and its copies.
BasePanel& buildToppings(engine::Scene& scene, engine::SceneObject& parent, const ScreenContext& context,
                         FoodCategoryTable categories = gameFoodCategories());

// The row of category buttons ("Buttons1", "Buttons2") that holds the button of the category at
// `index` of a table of `count`: the first half of the table before the first "next" button,
// the rest after it.
std::string_view categoryButtonRow(std::size_t index, std::size_t count);

}  // namespace tiffinora
