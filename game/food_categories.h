#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "platform/scene/math.h"

namespace tiffinora {

// The lunchbox shapes a box comes in (the lunchbox catalog holds one item per shape).
inline constexpr int kLunchboxShapeCount = 4;

// How a catalog names its items in their lock keys (id + "_" + itemName): one word for all
// ("1_Burger", "2_Burger"), or the word followed by the id ("2_Lunchbox2", "12_adon12").
enum class ItemNaming { SameWord, WordAndId };

// The items of one catalog: ids "1" to `count`, of which the first `unlocked` start unlocked.
struct CatalogRule {
    std::string_view itemWord;
    ItemNaming naming = ItemNaming::SameWord;
    int count = 0;
    int unlocked = 0;
};

// One food category of the toppings screen, everything the catalogs, the toppings panel and
// its scene data know of it. A row is all it takes to add a category: its pictures go in the
// resource store under `pictureFolder` (one per item id) and its button's under `icon`.
struct FoodCategory {
    // Names the category's scene objects: word + "Button", "Mark", "Grid" and "Slot"
    // ("BurgersButton" ...), and its catalog among the game manager's.
    std::string_view word;
    // The category in console lines ("The hot dogs grid has no lock overlay ...").
    std::string_view name;
    // The side grid's title, English as in the message catalog.
    std::string_view title;
    // The category button's sprite.
    std::string_view icon;
    // Item pictures are pictureFolder + the item's id ("drinks/" + "2").
    std::string_view pictureFolder;
    CatalogRule items;
    // The pictures' own size in design units; the slot and the grid's cards are sized from it.
    engine::Vec2 pictureSize;
    // Whether the slot takes the size of the picture placed in it.
    bool resizeToPicture = false;
    // Where the slot sits in the lunchbox's own space (640 x 500, origin at its middle): one
    // place per shape (entry 0: shape 1) when it follows the shape, else slotPlaces[0] for
    // every shape.
    std::array<engine::Vec3, kLunchboxShapeCount> slotPlaces{};
    bool slotFollowsShape = false;
    // The slots are drawn back to front by rank (what stands higher in the box first); equal
    // ranks keep the table's order.
    int drawRank = 0;
};

// A table of food categories in the order the screen shows them (the category buttons, the
// side grids) and the panel refreshes them. Whoever holds one keeps the rows alive.
using FoodCategoryTable = std::span<const FoodCategory>;

// The game's categories, the rows of the table in food_categories.cpp, in the screen's order.
FoodCategoryTable gameFoodCategories();

// Where the row of `word` ("Burgers") stands in `table`; empty when the table has none.
std::optional<std::size_t> foodCategoryIndex(FoodCategoryTable table, std::string_view word);

}  // namespace tiffinora
