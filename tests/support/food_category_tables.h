#pragma once

#include <vector>

#include "game/food_categories.h"

namespace tiffinora::testing {

// The game's first twelve categories (what the game shipped with, whatever it adds later) and
// a thirteenth, muffins, that borrows the cupcakes' pictures: a category the game does not
// have, for tests that show a new row is all it takes. Its rows live as long as the test
// program.
inline FoodCategoryTable withMuffins() {
    static const std::vector<FoodCategory> table = [] {
        const FoodCategoryTable twelve = gameFoodCategories().first(12);
        std::vector<FoodCategory> rows(twelve.begin(), twelve.end());
        rows.push_back({.word = "Muffins",
                        .name = "muffins",
                        .title = "Muffins",
                        .icon = "ui/category/cupcakes",
                        .pictureFolder = "cupcakes/",
                        .items = {"Muffin", ItemNaming::SameWord, 5, 2},
                        .pictureSize = {120, 140},
                        .resizeToPicture = false,
                        .slotPlaces = {{{-40, 20, 0}, {-30, 25, 0}, {-20, 30, 0}, {-10, 35, 0}}},
                        .slotFollowsShape = true,
                        .drawRank = 12});
        return rows;
    }();
    return table;
}

}  // namespace tiffinora::testing
