#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/toppings_scene.h"
#include "game/food_categories.h"
#include "game/game_manager.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "tests/support/food_category_tables.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

using engine::SceneObject;

// The game's twelve categories.
FoodCategoryTable gameTwelve() {
    return gameFoodCategories().first(12);
}

using testing::withMuffins;

class FoodCategoryTableTest : public testing::ScreensFixture {
  protected:
    SceneObject& toppingsTemplate() const {
        return *scene->find("GameNavigationController")->findPath("ToppingsScene");
    }
    ToppingsScene& panel() const { return toppingsPanel(); }
    std::string slotTexture(std::string_view name) const {
        const auto* image = slot(name).getComponent<engine::RawImage>();
        return image->texture ? image->texture->name : "";
    }
};

// The buttons of the game's twelve categories sit exactly where they were placed by hand: two
// sets of six, 114 apart from -285, each 104 wide on a 124-wide mark.
TEST_F(FoodCategoryTableTest, TwelveCategoryButtonsKeepTheirHandPlacedPlaces) {
    foodCategories = gameTwelve();
    startGame();
    std::size_t i = 0;
    for (const FoodCategory& category : gameTwelve()) {
        const std::string set = i < 6 ? "Buttons1/" : "Buttons2/";
        const SceneObject* button = toppingsTemplate().findPath(set + std::string(category.word) + "Button");
        const SceneObject* mark = toppingsTemplate().findPath(set + std::string(category.word) + "Mark");
        ASSERT_NE(button, nullptr) << category.word;
        ASSERT_NE(mark, nullptr) << category.word;
        const engine::Vec3 expected{-285.0f + 114.0f * static_cast<float>(i % 6), 0, 0};
        EXPECT_EQ(button->transform().localPosition(), expected) << category.word;
        EXPECT_EQ(mark->transform().localPosition(), expected) << category.word;
        EXPECT_EQ(button->getComponent<engine::Button>()->size, (engine::Vec2{104, 104})) << category.word;
        ++i;
    }
}

TEST_F(FoodCategoryTableTest, AThirteenthCategoryIsInTheCatalogsThePanelAndTheScreen) {
    foodCategories = withMuffins();
    startGame();

    // The catalog, its locks stored as for every other category.
    const Catalog* muffins = manager().foodCatalog("Muffins");
    ASSERT_NE(muffins, nullptr);
    ASSERT_EQ(muffins->size(), 5u);
    for (int id = 1; id <= 5; ++id) {
        EXPECT_EQ(prefs->getString(std::to_string(id) + "_Muffin"), id <= 2 ? "False" : "True") << id;
    }
    EXPECT_EQ(manager().burgersDictionary()->size(), 4u) << "the game's categories are all there";

    // The panel's objects of the category: its grid's cards in catalog order and its slot.
    const ToppingsScene& panelTemplate = *toppingsTemplate().getComponent<ToppingsScene>();
    ASSERT_EQ(panelTemplate.categories.size(), 13u);
    const ToppingsScene::CategoryObjects* objects = panelTemplate.objectsOf("Muffins");
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(objects->items.size(), 5u);
    EXPECT_EQ(objects->items[4]->name(), "5");
    ASSERT_TRUE(objects->slot);
    EXPECT_EQ(objects->slot->name(), "MuffinsSlot");
    EXPECT_EQ(objects->places.size(), 4u);
    EXPECT_EQ(panelTemplate.sideGrids.size(), 13u);

    // The screen: the first set of six as before, the second of seven with the muffins last;
    // every button can be tapped where it is and shows its own grid.
    goToToppings("1", "1");
    std::size_t i = 0;
    for (const FoodCategory& category : withMuffins()) {
        if (i == 6) {
            tap("NextButton1");
        }
        const std::string word(category.word);
        tap((i < 6 ? "Buttons1/" : "Buttons2/") + word + "Button");
        EXPECT_EQ(shownSideGrids(), std::vector<std::string>{word + "Grid"});
        const SceneObject& button = find(word + "Button");
        const float half = button.getComponent<engine::Button>()->size.x / 2;
        EXPECT_LE(std::abs(button.transform().localPosition().x) + half, 360.0f)
            << word << " is on the screen";
        ++i;
    }
    EXPECT_TRUE(isActive("Buttons2/MuffinsMark")) << "the mark of the grid shown";

    // Its items: the locked ones keep their overlay; an unlocked one goes into its slot, at
    // the place for the box's shape.
    EXPECT_FALSE(find("MuffinsGrid/Grid/2").child(0)->activeSelf());
    EXPECT_TRUE(find("MuffinsGrid/Grid/3").child(0)->activeSelf());
    EXPECT_FALSE(isActive("Slots/MuffinsSlot"));
    tap("MuffinsGrid/Grid/2");
    EXPECT_TRUE(isActive("Slots/MuffinsSlot"));
    EXPECT_NE(slotTexture("MuffinsSlot").find("cupcakes/2"), std::string::npos) << slotTexture("MuffinsSlot");
    EXPECT_EQ(slot("MuffinsSlot").transform().localPosition(), (engine::Vec3{-40, 20, 0}));
    EXPECT_EQ(slot("MuffinsSlot").parent()->child(12), &slot("MuffinsSlot")) << "drawn last, by its rank";
    EXPECT_EQ(errorCount(), 0u);
}

// The item buttons share one handler, which finds the category by the grid that holds the
// button; a button of no grid is an error that places nothing.
TEST_F(FoodCategoryTableTest, AnItemOfNoCategorysGridIsAnErrorAndPlacesNothing) {
    startGame();
    goToToppings("1", "1");
    SceneObject& stranger = scene->createObject("1");
    panel().ItemClicked(&stranger);
    panel().ItemClicked(nullptr);
    EXPECT_EQ(errorCount(), 1u);
    EXPECT_TRUE(log.contains("The item '1' is in no category's grid"));
    EXPECT_FALSE(isActive("Slots/BurgersSlot"));
    EXPECT_FALSE(panel().itemToUnlockNow());
}

}  // namespace
}  // namespace tiffinora
