// `tiffinora categories`, which scripts read instead of naming the food categories: every row
// of the table, with the row of buttons the screen puts its button in and the lock keys the
// game stores for its items.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/categories_command.h"
#include "game/catalog.h"
#include "game/game_manager.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "tests/support/child_process.h"
#include "tests/support/food_category_tables.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

// Splits a listing into lines and each line into words. Any run of white space separates words, so
// the width of the columns does not matter. An empty line still adds an empty entry and so shows
// up in the line count.
std::vector<std::vector<std::string>> linesOf(const std::string& listing) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        lines.emplace_back();
        for (std::string word; words >> word;) {
            lines.back().push_back(word);
        }
    }
    return lines;
}

class CategoriesCommandTest : public testing::ScreensFixture {};

TEST_F(CategoriesCommandTest, ListsEveryCategoryOfTheTableWhereTheScreenPutsItsButton) {
    // The extra category has to be in the table before startGame(), which builds the screen and
    // the catalogues from it.
    foodCategories = testing::withMuffins();
    startGame();
    const auto lines = linesOf(foodCategoryListing(foodCategories));
    ASSERT_EQ(lines.size(), foodCategories.size());

    const engine::SceneObject& toppings = *scene->find("GameNavigationController")->findPath("ToppingsScene");
    std::size_t buttonsOnScreen = 0;
    for (const char* row : {"Buttons1", "Buttons2"}) {
        const engine::SceneObject& buttons = *toppings.findPath(row);
        for (std::size_t i = 0; i < buttons.childCount(); ++i) {
            // Children of a row that are not buttons are left out of the count.
            buttonsOnScreen += buttons.child(i)->getComponent<engine::Button>() != nullptr ? 1 : 0;
        }
    }
    // Equal counts close the other direction: the loop below finds a button for each line, and
    // this leaves no button without a line.
    EXPECT_EQ(buttonsOnScreen, lines.size()) << "every button of the screen is listed";

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string>& fields = lines[i];
        const std::string word(foodCategories[i].word);
        ASSERT_GE(fields.size(), 3u) << word;
        EXPECT_EQ(fields[0], word);
        EXPECT_NE(toppings.findPath(fields[1] + "/" + word + "Button"), nullptr) << fields[1] << "/" << word;
        const Catalog* catalog = manager().foodCatalog(word);
        ASSERT_NE(catalog, nullptr) << word;
        // The first two fields are the word and the row, and the rest are lock keys, so a
        // catalogue of 5 items needs 7 fields. The loop below indexes the fields without a check
        // of its own and relies on this assertion.
        ASSERT_EQ(fields.size() - 2, catalog->size()) << word;
        std::size_t k = 2;
        for (const BaseItem& item : *catalog) {
            EXPECT_EQ(fields[k++], item.lockKey());
            EXPECT_TRUE(prefs->hasKey(item.lockKey())) << item.lockKey() << " is stored by the game";
        }
    }
    EXPECT_EQ(lines.back()[0], "Muffins");
    EXPECT_EQ(lines.back()[1], "Buttons2") << "the thirteenth goes after the second \"next\" button";
}

TEST(CategoriesCommand, TheProgramPrintsTheGamesTable) {
    // Runs the built program as its own process, which covers the choice of the command as well as
    // its text. The expected listing is made here from the game's own table, without the added
    // category.
    const auto outcome =
        testing_support::ChildProcess(std::string(TIFFINORA_BIN_DIR) + "/tiffinora", {"categories"}).finish();
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, foodCategoryListing(gameFoodCategories()));
    EXPECT_EQ(linesOf(outcome.out).size(), gameFoodCategories().size());
}

}  // namespace
}  // namespace tiffinora
