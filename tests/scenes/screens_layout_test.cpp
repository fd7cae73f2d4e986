/*
 * Starts the game for each test and, without tapping anything, checks the panels kept below the
 * navigation controller for the names, order and starting visibility that the screens' code
 * depends on. One test builds paths from words and numbers and looks each one up. The others take
 * a panel's typed component and compare its lists with the manager's catalogs, with each other or
 * with fixed counts. Position carries meaning throughout: entry i of a list belongs to item i of
 * its catalog, so a reordered panel fails even when each name is still there.
 */
#include <string>
#include <vector>

#include "building/color_selection.h"
#include "building/selection_scene.h"
#include "building/toppings_scene.h"
#include "game/game_manager.h"
#include "navigation/corner_menu.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/tween_scale.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

using engine::SceneObject;

// The scene data the screens' code relies on and the names that scripts and tests use,
// checked on the panel templates below the navigation controller.
class ScreensLayoutTest : public testing::ScreensFixture {
  protected:
    void SetUp() override { startGame(); }
    // The result of find is used without a check, so the tests here need an object of this name in
    // the scene.
    SceneObject& templates() const { return *scene->find("GameNavigationController"); }
    // Returns the raw pointer, null for a path that leads nowhere, so the name test can report the
    // missing path instead of stopping.
    SceneObject* at(const std::string& path) const { return templates().findPath(path); }
    template <class Panel>
    Panel& panel(const char* name) const {
        // Both the object and the component must exist; unlike at(), this has no null result to
        // test for.
        return *at(name)->getComponent<Panel>();
    }
};

TEST_F(ScreensLayoutTest, TheNamedObjectsAreWhereScriptsLookForThem) {
    std::vector<std::string> paths = {"MainMenuPanel/PlayButton",
                                      "MainMenuPanel/MoreGamesButton",
                                      "MainMenuPanel/FeedbackButton",
                                      "ToppingsScene/NextButton1",
                                      "ToppingsScene/NextButton2",
                                      "ToppingsScene/FinalButtons/HomeButton",
                                      "ToppingsScene/FinalButtons/RateButton",
                                      "ToppingsScene/FinalButtons/MoreFunButton"};
    // Each shape adds its lock and six colour cells, 28 paths in all. Shape 2 with colour 5 gives
    // "ColorSelection/ColorGrid2/5".
    for (int shape = 1; shape <= 4; ++shape) {
        paths.push_back("SelectionScene/Shapes/" + std::to_string(shape) + "/Lock");
        for (int colour = 1; colour <= 6; ++colour) {
            paths.push_back("ColorSelection/ColorGrid" + std::to_string(shape) + "/" +
                            std::to_string(colour));
        }
    }
    const std::vector<std::string> set1 = {"Burgers", "Chips", "Hotdogs", "Sandwiches", "Ketchups", "Adons"};
    const std::vector<std::string> set2 = {"Chocolates", "Cookies", "Cupcakes", "Donuts", "Spoons", "Milk"};
    // Each word yields five paths, so the twelve words give 60. "Milk" in the second set asks for
    // Buttons2/MilkButton, then the first lock and both arrows of SideGrids/MilkGrid, and
    // LunchboxArea/Slots/MilkSlot.
    for (const auto& [set, words] : {std::pair{"Buttons1", set1}, std::pair{"Buttons2", set2}}) {
        for (const std::string& word : words) {
            paths.push_back(std::string("ToppingsScene/") + set + "/" + word + "Button");
            paths.push_back("ToppingsScene/SideGrids/" + word + "Grid/Grid/1/Lock");
            paths.push_back("ToppingsScene/SideGrids/" + word + "Grid/PreviousArrow");
            paths.push_back("ToppingsScene/SideGrids/" + word + "Grid/NextArrow");
            paths.push_back("ToppingsScene/LunchboxArea/Slots/" + word + "Slot");
        }
    }
    for (const char* screen : {"SelectionScene", "ColorSelection", "ToppingsScene"}) {
        for (const char* button : {"MenuButton", "HomeButton", "ReplayButton", "SoundButton"}) {
            paths.push_back(std::string(screen) + "/CornerMenu/" + button);
        }
    }
    // EXPECT rather than ASSERT, so one run lists every missing path.
    for (const std::string& path : paths) {
        EXPECT_NE(at(path), nullptr) << path;
    }
    // Searched for in the whole scene, because it is not expected below the navigation controller.
    EXPECT_NE(scene->find("QVLogButton"), nullptr);
}

TEST_F(ScreensLayoutTest, EveryGridListPairsWithItsCatalogByPosition) {
    const auto& toppings = panel<ToppingsScene>("ToppingsScene");
    const GameManager& m = manager();
    // Each row ties a catalog to the list that must mirror it. The rows hold pointers, so the
    // manager and the panels keep ownership and nothing is copied.
    const std::vector<std::pair<const Catalog*, const std::vector<engine::Ref<SceneObject>>*>> pairs = {
        {m.burgersDictionary(), toppings.burgersList()},
        {m.chipsDictionary(), toppings.chipsList()},
        {m.hotdogsDictionary(), toppings.hotdogsList()},
        {m.ketchupsDictionary(), toppings.ketchupsList()},
        {m.sandwichesDictionary(), toppings.sandwichesList()},
        {m.adonsDictionary(), toppings.adonsList()},
        {m.chocolatesDictionary(), toppings.chocolatesList()},
        {m.cookiesDictionary(), toppings.cookiesList()},
        {m.cupcakesDictionary(), toppings.cupcakesList()},
        {m.spoonsDictionary(), toppings.spoonsList()},
        {m.donutsDictionary(), toppings.donutsList()},
        {m.milkDictionary(), toppings.milkList()},
        {&m.lunchboxDictionary, &panel<SelectionScene>("SelectionScene").shapes}};
    for (const auto& [catalog, list] : pairs) {
        // Equal sizes come first, as the loop uses one index for both the list and the catalog.
        ASSERT_EQ(list->size(), catalog->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            const SceneObject& entry = *(*list)[i];
            // Compares the name with the id at the same position, so two swapped entries fail
            // although both names exist.
            EXPECT_EQ(entry.name(), catalog->itemAt(i)->id);
            // Stops before child(0) is read from an entry without children.
            ASSERT_GT(entry.childCount(), 0u);
            EXPECT_EQ(entry.child(0)->name(), "Lock");
            EXPECT_TRUE(entry.child(0)->activeSelf()) << "overlays start shown; start-up hides the unlocked";
        }
    }
}

TEST_F(ScreensLayoutTest, EveryShapeHasItsBoxColoursGridAndSlotPlaces) {
    const auto& toppings = panel<ToppingsScene>("ToppingsScene");
    ASSERT_EQ(toppings.lunchBoxes.size(), 4u);
    for (const auto& box : toppings.lunchBoxes) {
        EXPECT_FALSE(box->activeSelf());
        // Guards the colour indices 0 to 5 used below. The box and its six colours each have to
        // start hidden by their own flag.
        ASSERT_EQ(box->childCount(), 6u);
        for (std::size_t colour = 0; colour < 6; ++colour) {
            EXPECT_FALSE(box->child(colour)->activeSelf());
        }
    }
    // Seven categories have one place for each of the four shapes. Ketchups, adons, chocolates,
    // spoons and milk are not among them.
    for (const auto* places :
         {toppings.burgerPos(), toppings.chipsPos(), toppings.hotdogPos(), toppings.sandwichPos(),
          toppings.donutPos(), toppings.cookiesPos(), toppings.cupcakesPos()}) {
        EXPECT_EQ(places->size(), 4u);
    }
    for (const auto* slot :
         {toppings.burgerTxt(), toppings.chipsTxt(), toppings.hotdogTxt(), toppings.ketchupTxt(),
          toppings.sandwichTxt(), toppings.adonTxt(), toppings.chocolateTxt(), toppings.cookiesTxt(),
          toppings.cupcakeTxt(), toppings.donutTxt(), toppings.spoonTxt(), toppings.milkTxt()}) {
        // The reference must be set before the lines below go through it.
        ASSERT_TRUE(*slot);
        EXPECT_FALSE((*slot)->activeSelf());
        // A slot needs both components, a picture and a scale tween, on the slot object itself
        // rather than on a child.
        EXPECT_NE((*slot)->getComponent<engine::RawImage>(), nullptr);
        EXPECT_NE((*slot)->getComponent<engine::TweenScale>(), nullptr);
    }
    const auto& colours = panel<ColorSelection>("ColorSelection");
    ASSERT_EQ(colours.lunchboxGrids.size(), 4u);
    for (const auto& grid : colours.lunchboxGrids) {
        EXPECT_FALSE(grid->activeSelf());
    }
    // The second set of buttons, its next button and the final buttons belong to later steps of
    // the screen, so they start hidden.
    EXPECT_FALSE(toppings.buttons2->activeSelf());
    EXPECT_FALSE(toppings.nextBtn2->activeSelf());
    EXPECT_FALSE(toppings.finalBtns->activeSelf());
    // One side grid for each of the twelve categories, six in each set.
    EXPECT_EQ(toppings.sideGrids.size(), 12u);
}

// A tap bound to a missing behaviour or to an operation its target lacks would do nothing.
TEST_F(ScreensLayoutTest, EveryButtonCallsOperationsItsTargetsHave) {
    // Counted so that the test cannot pass by finding no buttons: the loop would then check
    // nothing, and the last line fails instead.
    std::size_t buttons = 0;
    for (const engine::Button* button : templates().getComponentsInChildren<engine::Button>(true)) {
        ++buttons;
        const std::string where = button->object().path();
        ASSERT_FALSE(button->onClick.empty()) << where;
        for (const engine::Binding& binding : button->onClick) {
            // A binding without a target ends the test here, since the next check asks the target
            // for its operations.
            ASSERT_TRUE(binding.target) << where;
            // Operations are looked up by name at run time, so a renamed one still compiles and
            // shows up only here.
            EXPECT_NE(binding.target->operations().find(binding.operation), nullptr)
                << where << " calls " << binding.operation;
        }
    }
    EXPECT_GT(buttons, 100u);
}

TEST_F(ScreensLayoutTest, CategoryButtonsNameTheirSideGrids) {
    const auto& toppings = panel<ToppingsScene>("ToppingsScene");
    std::vector<std::string> gridNames;
    for (const auto& grid : toppings.sideGrids) {
        gridNames.push_back(grid->name());
    }
    std::vector<std::string> named;
    for (const char* set : {"ToppingsScene/Buttons1", "ToppingsScene/Buttons2"}) {
        for (const engine::Button* button : at(set)->getComponentsInChildren<engine::Button>(true)) {
            // The grid's name is the argument of the button's last binding, so a binding appended
            // after it breaks this test. The argument has to hold a string.
            named.push_back(std::get<std::string>(button->onClick.back().argument));
        }
    }
    // Compares length, names and order: the buttons of the first set, then those of the second,
    // must run in the same order as sideGrids.
    EXPECT_EQ(named, gridNames);
}

}  // namespace
}  // namespace tiffinora
