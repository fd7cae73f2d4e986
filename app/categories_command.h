#pragma once

#include <string>

#include "game/food_categories.h"

namespace tiffinora {

// What `tiffinora categories` prints: the food categories of `categories` in the screen's
// order, one a line, each its word, the row of buttons its button sits in and the lock keys of
// its items, separated by spaces ("Burgers Buttons1 1_Burger 2_Burger 3_Burger 4_Burger").
// Scripts that walk every category (scripts/screenshots) read it instead of naming them.
std::string foodCategoryListing(FoodCategoryTable categories = gameFoodCategories());

}  // namespace tiffinora
