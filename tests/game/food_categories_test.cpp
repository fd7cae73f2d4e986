/*
 * Checks the table of food categories and the catalogs built from such a table. The first test
 * pins the order of the first twelve rows and the lookup of a row by its word, which is
 * case-sensitive. The second copies those rows, appends two invented ones and builds from the
 * result, so a catalog's position must match its row's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data_provider.h"
#include "game/food_categories.h"
#include "tests/support/game_fixture.h"

namespace tiffinora {
namespace {

using FoodCategoriesTest = testing::GameFixture;

// A row that only the catalogs read.
FoodCategory catalogOnly(std::string_view word, CatalogRule items) {
    // Designated initialisers must follow the order in which FoodCategory declares its members, so
    // a new field goes in at its declared place.
    return {.word = word,
            .name = word,
            .title = word,
            .icon = "",
            .pictureFolder = "",
            .items = items,
            .pictureSize = {},
            .resizeToPicture = false,
            .slotPlaces = {},
            .slotFollowsShape = false,
            .drawRank = 0};
}

TEST(FoodCategories, TheGamesBeginWithTheTwelveInTheScreensOrderFoundByTheirExactWord) {
    std::vector<std::string> words;
    for (const FoodCategory& category : gameFoodCategories().first(12)) {
        words.emplace_back(category.word);
    }
    EXPECT_EQ(words,
              (std::vector<std::string>{"Burgers", "Chips", "Hotdogs", "Sandwiches", "Ketchups", "Adons",
                                        "Chocolates", "Cookies", "Cupcakes", "Donuts", "Spoons", "Milk"}));
    EXPECT_EQ(foodCategoryIndex(gameFoodCategories(), "Ketchups"), 4u);
    EXPECT_EQ(foodCategoryIndex(gameFoodCategories(), "ketchups"), std::nullopt);
}

TEST_F(FoodCategoriesTest, TheDataProviderBuildsOneCatalogPerRowOfTheTableItIsGiven) {
    const FoodCategoryTable game = gameFoodCategories().first(12);
    std::vector<FoodCategory> rows(game.begin(), game.end());
    // Five items with the first two unlocked, so 2_Muffin stores False and 3_Muffin stores True.
    rows.push_back(catalogOnly("Muffins", {"Muffin", ItemNaming::SameWord, 5, 2}));
    // This naming appends the id to the word, which gives the key 1_wrap1, and zero unlocked items
    // leaves even the first one locked.
    rows.push_back(catalogOnly("Wraps", {"wrap", ItemNaming::WordAndId, 3, 0}));

    const std::vector<Catalog> catalogs = DataProvider::GetFoodCatalogs(prefs.get(), rows);
    ASSERT_EQ(catalogs.size(), 14u);
    EXPECT_EQ(catalogs[2].itemAt(1)->lockKey(), "2_Dog") << "the game's rows as before";
    EXPECT_EQ(catalogs[12].size(), 5u);
    EXPECT_EQ(catalogs[12].itemAt(4)->lockKey(), "5_Muffin");
    EXPECT_EQ(prefs->getString("2_Muffin"), "False");
    EXPECT_EQ(prefs->getString("3_Muffin"), "True");
    EXPECT_EQ(catalogs[13].itemAt(0)->lockKey(), "1_wrap1");
    EXPECT_TRUE(catalogs[13].itemAt(0)->isLocked()) << "none unlocked";
    // The lunchboxes are not a row of this table, so their 4 entries are taken off the 82; the 5
    // and 3 new ones bring the count to 86.
    EXPECT_EQ(prefs->entries().size(), 82u - 4u + 5u + 3u) << "every item's lock, the lunchboxes' aside";
}

}  // namespace
}  // namespace tiffinora
