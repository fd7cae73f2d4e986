// Sections, in order (each begins with a "// --- name ---" line):
//   fixture                        the toppings screen reached through the game
//   start-up                       boxes, bad choices, overlays
//   categories and flow            buttons, next, final buttons, rating, pop-ups
//   placing items                  slots, pop-in, shapes, milk, unlocks
//   after a failed rewarded video  loads again, bad keys, slots without a place

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "building/toppings_scene.h"
#include "game/game_manager.h"
#include "hub/qv_utilities.h"
#include "navigation/game_navigation_controller.h"
#include "platform/ads/ad_outcome_decider.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/touch_target.h"
#include "platform/ui/tween_scale.h"
#include "tests/support/screens_fixture.h"
#include "tests/support/test_name.h"

namespace tiffinora {
namespace {

using GameState = GameNavigationController::GameState;

// --- fixture ---------------------------------------------------------------------------------

class ToppingsTest : public testing::ScreensFixture {
  public:
    using ScreensFixture::openCornerMenu;
    using ScreensFixture::pressBack;
    using ScreensFixture::tap;

  protected:
    ToppingsScene& panel() const { return toppingsPanel(); }
    // The resource path a slot shows, "burgers/2", or "" without a picture.
    std::string slotPicture(std::string_view name) const {
        // The picture's name ends in folder, file and a four-character extension. With
        // "x/burgers/2.png" the inner search finds the slash at 9 and the outer one the slash at
        // 1, so nine characters from 2 on give "burgers/2". With no earlier slash, npos + 1 wraps
        // to 0 and the result is the same.
        const auto* image = slot(name).getComponent<engine::RawImage>();
        if (!image->texture) {
            return "";
        }
        const std::string& file = image->texture->name;
        const std::size_t folder = file.rfind('/', file.rfind('/') - 1);
        return file.substr(folder + 1, file.size() - folder - 1 - 4);
    }
    // The path begins at Camera because another ToppingsScene lies under GameNavigationController.
    // activeSelf looks only at the lock's own switch, so locks in a category that is not on show
    // can be read too.
    bool lockShown(std::string_view grid, int item) const {
        return below("Camera/ToppingsScene/SideGrids",
                     std::string(grid) + "/Grid/" + std::to_string(item) + "/Lock")
            .activeSelf();
    }
    // Items count from 1 and the result from 0, so entry 3 is item 4.
    std::vector<bool> locksShown(std::string_view grid, int items) const {
        std::vector<bool> shown;
        for (int item = 1; item <= items; ++item) {
            shown.push_back(lockShown(grid, item));
        }
        return shown;
    }
    // Stores the same "False" that a watched video leaves behind. The tests call it before
    // startGame, so the lock is already open when the panels first read it.
    void unlock(const std::string& key) { prefs->setString(key, "False"); }
};

// --- start-up ----------------------------------------------------------------------------------

struct BoxCase {
    // Text, not numbers, because the game passes both choices on as strings.
    const char* shape;
    const char* colour;
};

class ToppingsBoxTest : public ToppingsTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ToppingsBoxTest, ShowsTheChosenShapeInTheChosenColourAndNothingElse) {
    // Shape 1 is open from the start; the other three must be opened or goToToppings could not get
    // past the shape panel.
    for (const char* key : {"2_Lunchbox2", "3_Lunchbox3", "4_Lunchbox4"}) {
        unlock(key);
    }
    startGame();
    goToToppings(GetParam().shape, GetParam().colour);
    const std::string shape = GetParam().shape;
    const std::string colour = GetParam().colour;
    int shownBoxes = 0;
    int shownColours = 0;
    // Counts the colours inside hidden boxes too, so a colour left on in a box that is off still
    // raises the total above 1.
    for (const auto& box : panel().lunchBoxes) {
        shownBoxes += box->activeSelf() ? 1 : 0;
        for (std::size_t c = 0; c < box->childCount(); ++c) {
            shownColours += box->child(c)->activeSelf() ? 1 : 0;
        }
    }
    EXPECT_EQ(shownBoxes, 1);
    EXPECT_EQ(shownColours, 1);
    EXPECT_TRUE(isActive("LunchboxArea/Lunchbox" + shape + "/" + colour));
    EXPECT_EQ(errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToppingsBoxTest,
                         ::testing::Values(BoxCase{"1", "2"}, BoxCase{"4", "1"}, BoxCase{"3", "6"}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                             return "Shape" + testing_support::testName(info.param.shape) + "Colour" +
                                    testing_support::testName(info.param.colour);
                         });

// Shape and colour are text from earlier screens; numbers the scene has no box or colour
// for skip that step with an error line instead of indexing past the arrays.
struct BadChoice {
    // Written straight into the manager, so the values need not be ones that a tap can produce.
    const char* shape;
    const char* colour;
    // 0 when the shape itself is bad, 1 when the box can be shown and only its colour is missing.
    int boxesShown;
};

class ToppingsBadChoiceTest : public ToppingsTest, public ::testing::WithParamInterface<BadChoice> {};

TEST_P(ToppingsBadChoiceTest, SkipsWhatItCannotShowAndSaysSo) {
    startGame();
    // Skips the shape and colour panels, which is why shape 2 shows its box here although nothing
    // unlocked it.
    manager().lunchboxIndex = GetParam().shape;
    manager().colorIndex = GetParam().colour;
    navigation().PushPanel(GameState::ToppingsScene);
    step();
    int shownBoxes = 0;
    int shownColours = 0;
    for (const auto& box : panel().lunchBoxes) {
        shownBoxes += box->activeSelf() ? 1 : 0;
        for (std::size_t c = 0; c < box->childCount(); ++c) {
            shownColours += box->child(c)->activeSelf() ? 1 : 0;
        }
    }
    EXPECT_EQ(shownBoxes, GetParam().boxesShown);
    EXPECT_EQ(shownColours, 0);
    // Exactly one line per bad choice: an unknown shape does not go on to report its colour as
    // well.
    EXPECT_EQ(errorCount(), 1u);
    // The overlays were refreshed all the same.
    EXPECT_FALSE(lockShown("BurgersGrid", 1));
}

// Shapes 0 and 5 lie just outside the four boxes, and colours 0 and 7 just outside the six
// colours. The empty text and "two" are not numbers at all.
INSTANTIATE_TEST_SUITE_P(Cases, ToppingsBadChoiceTest,
                         ::testing::Values(BadChoice{"0", "1", 0}, BadChoice{"5", "1", 0},
                                           BadChoice{"", "1", 0}, BadChoice{"two", "1", 0},
                                           BadChoice{"2", "7", 1}, BadChoice{"2", "0", 1},
                                           BadChoice{"2", "", 1}),
                         [](const ::testing::TestParamInfo<BadChoice>& info) {
                             return "Shape" + testing_support::testName(info.param.shape) + "Colour" +
                                    testing_support::testName(info.param.colour);
                         });

TEST_F(ToppingsTest, OverlaysShowWhatIsLockedInEveryCategory) {
    // Opens one item in the middle of a locked run, so chocolate 5 must read false between 4 and
    // 6. A lookup that was off by one would show up here.
    unlock("5_Chocolates");
    startGame();
    goToToppings("1", "1");
    // On a fresh install the free items come first in each grid: one burger, two chips, three
    // adons, three chocolates and two milks.
    EXPECT_EQ(locksShown("BurgersGrid", 4), (std::vector{false, true, true, true}));
    EXPECT_EQ(locksShown("ChipsGrid", 6), (std::vector{false, false, true, true, true, true}));
    EXPECT_EQ(locksShown("AdonsGrid", 12),
              (std::vector{false, false, false, true, true, true, true, true, true, true, true, true}));
    EXPECT_EQ(locksShown("ChocolatesGrid", 12),
              (std::vector{false, false, false, true, false, true, true, true, true, true, true, true}));
    EXPECT_EQ(locksShown("MilkGrid", 6), (std::vector{false, false, true, true, true, true}));
}

TEST_F(ToppingsTest, AGridListShorterThanItsCatalogIsAnErrorNotAnOverrun) {
    startGame();
    // The scene data as a mistake might leave it: the chips list one card short.
    auto& chipsTemplate = *scene->find("GameNavigationController")->findPath("ToppingsScene");
    // Leaves a single entry, and does so before the panel is shown, since the overlays are
    // refreshed on arrival. Chip 1 is still paired and loses its lock. Chip 2 is also free on a
    // fresh install but keeps the lock it has in the scene, because the refresh stops before it.
    chipsTemplate.getComponent<ToppingsScene>()->objectsOf("Chips")->items.resize(1);
    goToToppings("1", "1");
    EXPECT_EQ(errorCount(), 1u);
    EXPECT_FALSE(lockShown("ChipsGrid", 1));
    EXPECT_TRUE(lockShown("ChipsGrid", 2)) << "unpaired entries are left alone";
}

// --- categories and flow -----------------------------------------------------------------------

TEST_F(ToppingsTest, CategoryButtonsShowTheirGridAlone) {
    startGame();
    goToToppings("1", "1");
    EXPECT_EQ(shownSideGrids(), std::vector<std::string>{"BurgersGrid"});
    tap("Buttons1/KetchupsButton");
    EXPECT_EQ(shownSideGrids(), std::vector<std::string>{"KetchupsGrid"});
    // Called directly, since no button carries this name. No grid matches it, so all of them go
    // off and the list is empty.
    panel().BaseButtonsClicked("ketchupsgrid");
    EXPECT_EQ(shownSideGrids(), std::vector<std::string>{}) << "names are compared exactly";
}

TEST_F(ToppingsTest, TheFirstNextButtonSwapsTheCategorySetsAndLeavesTheBoxAlone) {
    startGame();
    goToToppings("1", "1");
    tap("BurgersGrid/Grid/1");
    // Moves away from the opening category, so that the last check can tell a grid left alone from
    // one set back to burgers.
    tap("Buttons1/ChipsButton");
    tap("NextButton1");
    EXPECT_FALSE(isActive("Buttons1"));
    EXPECT_TRUE(isActive("Buttons2/MilkButton"));
    EXPECT_FALSE(isActive("NextButton1"));
    EXPECT_TRUE(isActive("NextButton2"));
    EXPECT_TRUE(isActive("Slots/BurgersSlot"));
    EXPECT_EQ(shownSideGrids(), std::vector<std::string>{"ChipsGrid"});
}

TEST_F(ToppingsTest, TheSecondNextButtonFinishesTheBoxEachTimeItRuns) {
    startGame();
    stepSeconds(2);  // the hub's start-up finds its banner canvas
    ASSERT_TRUE(hub().bannerCanvas);
    goToToppings("1", "1");
    tap("BurgersGrid/Grid/1");
    tap("NextButton1");
    // Hidden by hand first; otherwise a banner that was already on would satisfy the check without
    // the button doing anything.
    hub().bannerCanvas->setActive(false);
    tap("NextButton2");
    EXPECT_TRUE(hub().bannerCanvas->activeSelf()) << "the cross promotion is shown";
    for (const char* hidden : {"Buttons1", "Buttons2", "SideGrids", "NextButton1", "NextButton2"}) {
        EXPECT_FALSE(isActive(hidden)) << hidden;
    }
    EXPECT_TRUE(isActive("FinalButtons/HomeButton"));
    EXPECT_TRUE(isActive("Slots/BurgersSlot")) << "the box stays on show";
    hub().bannerCanvas->setActive(false);
    // The button itself is hidden by now, so the second run calls its handler directly.
    panel().NextBtnClicked();
    EXPECT_TRUE(hub().bannerCanvas->activeSelf()) << "and again";
}

// How a child leaves the finished box.
struct LeavingCase {
    const char* name;
    // These functions run outside the fixture class, so they can use only what ToppingsTest makes
    // public: tap, openCornerMenu and pressBack.
    std::function<void(ToppingsTest&)> leave;
};

class LeavingTheFinishedBoxTest : public ToppingsTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingTheFinishedBoxTest, TheFinishedBoxsInterstitialComesAsTheChildLeavesItNeverOverIt) {
    startGame();
    goToToppings("1", "1");  // the colour panel's interstitial: too soon after the start
    stepSeconds(55);         // a long build: an interstitial is loaded and the pace allows one
    tap("BurgersGrid/Grid/1");
    tap("NextButton1");
    // "SHOWING" counts interstitials that really appeared, while "IN SHOW INTERSTITIAL" counts
    // requests, including those that the pace turned down. The test needs both to tell a request
    // that was refused from one that was never made.
    const size_t shown = log.count("SHOWING");
    tap("NextButton2");
    // Gives a late advert time to appear before the count is compared.
    stepSeconds(3);
    EXPECT_EQ(log.count("SHOWING"), shown) << "nothing covers the celebration";
    EXPECT_EQ(log.count("IN SHOW INTERSTITIAL"), 1u) << "only the colour panel asked";
    // All three ways out must lead to the same result: one more advert, and the toppings panel
    // gone.
    GetParam().leave(*this);
    EXPECT_EQ(log.count("SHOWING"), shown + 1) << "the paced interstitial, as the child leaves";
    EXPECT_FALSE(isActive("Camera/ToppingsScene"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheFinishedBoxTest,
    ::testing::Values(LeavingCase{"Home", [](ToppingsTest& t) { t.tap("FinalButtons/HomeButton"); }},
                      LeavingCase{"AnotherBox",
                                  [](ToppingsTest& t) {
                                      // The replay button sits in the corner menu, which has to
                                      // slide open before it can be tapped.
                                      t.openCornerMenu("ToppingsScene");
                                      t.tap("ToppingsScene/CornerMenu/ReplayButton");
                                  }},
                      LeavingCase{"Back", [](ToppingsTest& t) { t.pressBack(); }}),
    [](const ::testing::TestParamInfo<LeavingCase>& info) { return std::string(info.param.name); });

TEST_F(ToppingsTest, LeavingABoxBeforeItIsFinishedAsksForNoInterstitial) {
    startGame();
    goToToppings("1", "1");
    // The same long wait as for the finished box, so the pace cannot be the reason that no advert
    // comes.
    stepSeconds(55);
    // Counts requests rather than adverts shown, so that even a refused request would fail the
    // test.
    const size_t asked = log.count("IN SHOW INTERSTITIAL");
    tap("ToppingsScene/CornerMenu/MenuButton");
    stepSeconds(1);
    tap("ToppingsScene/CornerMenu/HomeButton");
    EXPECT_EQ(log.count("IN SHOW INTERSTITIAL"), asked);
}

TEST_F(ToppingsTest, TheFinalButtonsOpenTheStoreAndGoHome) {
    // With the gate on, a grown-up would have to answer before the store opens; switched off, each
    // tap opens its address at once.
    startGame({"game.parentalGate=off"});
    goToToppings("1", "3");
    // One direct call goes from the opening state straight to the final buttons, without the first
    // next button or any food placed.
    panel().NextBtnClicked();
    tap("FinalButtons/RateButton");
    tap("FinalButtons/MoreFunButton");
    EXPECT_EQ(urlOpener.opened(), (std::vector<std::string>{"market://details?id=com.glimmerkeep.tiffinora",
                                                            "market://search?q=pub:Glimmerkeep"}));
    tap("FinalButtons/HomeButton");
    EXPECT_EQ(navigation().navigationHistory(), std::vector{GameState::MainMenu});
    EXPECT_TRUE(isActive("Camera/MainMenuPanel"));
    EXPECT_FALSE(isActive("Camera/ToppingsScene"));
}

TEST_F(ToppingsTest, TheFinalButtonsOpenTheAmazonStoreInTheAmazonBuild) {
    // Only the target differs from the previous test, so both buttons must take their address from
    // this setting.
    startGame({"game.parentalGate=off", "hub.androidTarget=Amazon"});
    goToToppings("1", "3");
    panel().NextBtnClicked();
    tap("FinalButtons/RateButton");
    tap("FinalButtons/MoreFunButton");
    EXPECT_EQ(urlOpener.opened(),
              (std::vector<std::string>{"amzn://apps/android?p=com.glimmerkeep.tiffinora",
                                        "amzn://apps/android?p=com.glimmerkeep.tiffinora&showAll=1"}));
}

TEST_F(ToppingsTest, EveryTenthFinishedBoxAsksAGrownUpAndThenForARating) {
    startGame();
    const auto finishABox = [&] {
        goToToppings("1", "1");
        tap("BurgersGrid/Grid/1");
        tap("NextButton1");
        tap("NextButton2");
    };
    // Going home after each box lets the next one start from the main menu. Boxes 1 to 9 must pass
    // without the gate, so the count is tested from below as well as at ten.
    for (int box = 1; box <= 9; ++box) {
        finishABox();
        EXPECT_FALSE(isActive("ParentalGate")) << "box " << box;
        tap("FinalButtons/HomeButton");
    }
    finishABox();
    ASSERT_TRUE(isActive("ParentalGate")) << "the tenth box";
    // Nothing may open while the gate still waits for its answer.
    EXPECT_EQ(urlOpener.opened(), std::vector<std::string>{});
    EXPECT_EQ(find("ParentalGate/Text_Purpose").getComponent<engine::Label>()->text(),
              "Do you like the game? The answer opens the store to rate it.")
        << "the prompt says what it is for";
    answerParentalGate();
    step();
    EXPECT_EQ(urlOpener.opened(), std::vector<std::string>{"market://details?id=com.glimmerkeep.tiffinora"});
    EXPECT_EQ(prefs->getInt("rateClicked"), 1) << "the player went to rate";

    tap("FinalButtons/HomeButton");
    // The range ends at 20 because that is the next multiple of ten, the first box at which a
    // repeated question could appear.
    for (int box = 11; box <= 20; ++box) {
        finishABox();
        EXPECT_FALSE(isActive("ParentalGate")) << "a player who rated is not asked again; box " << box;
        tap("FinalButtons/HomeButton");
    }
}

TEST_F(ToppingsTest, ACloseButtonHidesItsPopUp) {
    startGame();
    goToToppings("1", "1");
    engine::SceneObject& popUp = scene->createObject("PopUp", &find("Camera/ToppingsScene"));
    panel().CrossBtnClicked(&popUp);
    EXPECT_FALSE(popUp.activeSelf());
    // A close button with no pop-up attached is ignored quietly: no error line is written.
    panel().CrossBtnClicked(nullptr);
    EXPECT_EQ(errorCount(), 0u);
}

// --- placing items -------------------------------------------------------------------------------

TEST_F(ToppingsTest, ASecondBurgerReplacesTheFirstInTheSameSlot) {
    // Without this the second tap would ask for a video instead of changing the picture.
    unlock("2_Burger");
    startGame();
    goToToppings("1", "1");
    EXPECT_FALSE(isActive("Slots/BurgersSlot"));
    tap("BurgersGrid/Grid/1");
    EXPECT_TRUE(isActive("Slots/BurgersSlot"));
    EXPECT_EQ(slotPicture("BurgersSlot"), "burgers/1");
    tap("BurgersGrid/Grid/2");
    EXPECT_EQ(slotPicture("BurgersSlot"), "burgers/2");
    // Positions are stored per shape from 0, so shape 1 uses the first entry.
    EXPECT_EQ(slot("BurgersSlot").transform().localPosition(), panel().burgerPos()->at(0));
    // Looks through all the slots, so a second burger put into another slot would make the count
    // 2.
    int burgerPictures = 0;
    for (engine::RawImage* image : find("LunchboxArea/Slots").getComponentsInChildren<engine::RawImage>()) {
        burgerPictures +=
            image->texture && image->texture->name.find("/burgers/") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(burgerPictures, 1);
}

TEST_F(ToppingsTest, TheSameItemAgainReplaysThePopInFromItsStart) {
    startGame();
    goToToppings("1", "1");
    tap("BurgersGrid/Grid/1");
    // Lets the pop-in run to its full size; without the wait a replay could not be told from the
    // first run still going.
    stepSeconds(1);
    // Held by reference, so the later checks see the tween as it is after the second click.
    const auto& popIn = *slot("BurgersSlot").getComponent<engine::TweenScale>();
    EXPECT_EQ(slot("BurgersSlot").transform().localScale(), popIn.to);
    // Runs the button's handler without stepping the game, so the scale can be compared with the
    // tween's exact starting value.
    find("BurgersGrid/Grid/1").getComponent<engine::Button>()->click();
    EXPECT_EQ(slot("BurgersSlot").transform().localScale(), popIn.from);
    EXPECT_TRUE(popIn.enabled());
    EXPECT_EQ(slotPicture("BurgersSlot"), "burgers/1");
}

// The seven positioned categories follow the shape; the other five stay put.
TEST_F(ToppingsTest, SlotsMoveWithTheShapeOnlyWhereTheyHavePositions) {
    for (const char* key : {"2_Lunchbox2", "3_Lunchbox3", "4_Lunchbox4"}) {
        unlock(key);
    }
    startGame();
    // One entry per shape, in the order visited, to be compared once all four boxes have been
    // seen.
    std::vector<engine::Vec3> ketchupPlaces;
    std::vector<engine::Vec3> chipsPlaces;
    for (const char* shape : {"1", "2", "3", "4"}) {
        goToToppings(shape, "1");
        tap("Buttons1/ChipsButton");
        tap("ChipsGrid/Grid/2");
        tap("Buttons1/KetchupsButton");
        tap("KetchupsGrid/Grid/1");
        // Shape "3" becomes index 2 in the list of places.
        const std::size_t s = std::stoul(shape) - 1;
        EXPECT_EQ(slot("ChipsSlot").transform().localPosition(), panel().chipsPos()->at(s))
            << "shape " << shape;
        chipsPlaces.push_back(slot("ChipsSlot").transform().localPosition());
        ketchupPlaces.push_back(slot("KetchupsSlot").transform().localPosition());
        openCornerMenu("ToppingsScene");
        tap("ToppingsScene/CornerMenu/HomeButton");
    }
    // Shapes 1 and 3 are known to differ, which rules out a chips slot that never moves. The
    // ketchup slot must be in its first place all four times.
    EXPECT_NE(chipsPlaces[0], chipsPlaces[2]);
    EXPECT_EQ(ketchupPlaces, std::vector<engine::Vec3>(4, ketchupPlaces[0]));
}

TEST_F(ToppingsTest, MilkComesFromTheDrinksFolderAtThePicturesOwnSize) {
    startGame();
    goToToppings("1", "1");
    tap("NextButton1");
    tap("Buttons2/MilkButton");
    auto& image = *slot("MilkSlot").getComponent<engine::RawImage>();
    // A size that no picture is expected to have, so 90 by 150 can only have been set by placing
    // the milk.
    image.size = {10, 10};
    tap("MilkGrid/Grid/2");
    // The category is called Milk but its pictures lie under drinks, so the folder cannot be built
    // from the category's name.
    EXPECT_EQ(slotPicture("MilkSlot"), "drinks/2");
    EXPECT_EQ(image.size, (engine::Vec2{90, 150}));
}

TEST_F(ToppingsTest, ALockedItemIsUnlockedByAVideoAndPlacedAsTheTapAsked) {
    startGame();
    // Waits before entering the panel so that the tap on the lock finds a video ready to play.
    ASSERT_TRUE(waitForRewardedVideo());
    goToToppings("1", "2");
    // Placed first to show later that the reward fills only the chips slot and leaves the burger
    // as it was.
    tap("BurgersGrid/Grid/1");
    tap("Buttons1/ChipsButton");
    // Chip 4 is on the second page, so the row has to move before the card can be tapped.
    tap("ChipsGrid/NextArrow");
    stepSeconds(1);  // the spring brings the second page in
    tap("ChipsGrid/Grid/4");
    // The tap on the lock stores the item, and the reward reads it when the video ends; its key is
    // the one under which the unlock is saved.
    EXPECT_EQ(panel().itemToUnlockNow()->lockKey(), "4_Chips");
    EXPECT_EQ(slotPicture("ChipsSlot"), "") << "a locked item is not placed";
    const std::vector<std::string> heard = soundsOf([&] { stepSeconds(3); });  // the video plays to its end
    EXPECT_EQ(prefs->getString("4_Chips"), "False");
    EXPECT_FALSE(lockShown("ChipsGrid", 4));
    // The neighbouring card shows that one video opens one item, not the rest of the page.
    EXPECT_TRUE(lockShown("ChipsGrid", 5));
    EXPECT_EQ(slotPicture("ChipsSlot"), "chips/4") << "the food the child asked for goes in";
    EXPECT_TRUE(isActive("Slots/ChipsSlot"));
    EXPECT_EQ(slotPicture("BurgersSlot"), "burgers/1");
    EXPECT_TRUE(contains(heard, "sounds/chime")) << "the opened lock chimes";
    // The sparkle flies from the card that was opened, not from the box.
    const engine::Vec2 card = engine::designCentreOf(find("ChipsGrid/Grid/4"));
    const engine::Vec2 burst = engine::designCentreOf(find("ToppingsScene/Celebration"));
    EXPECT_NEAR(burst.x, card.x, 1);
    EXPECT_NEAR(burst.y, card.y, 1);

    restart();
    goToToppings("1", "2");
    EXPECT_FALSE(lockShown("ChipsGrid", 4)) << "the unlock holds in the next run";
}

// The reward goes to whatever was tapped last when the video ends, not to the item that started
// it. Burger 3 starts the video and adon 1 is tapped while it plays, so "3_Burger" stays "True"
// and its lock stays on.
TEST_F(ToppingsTest, TheRewardUnlocksTheItemTappedLastInAnyCategory) {
    startGame();
    ASSERT_TRUE(waitForRewardedVideo());
    goToToppings("1", "1");
    tap("BurgersGrid/Grid/3");  // locked: the video starts
    tap("Buttons1/AdonsButton");
    tap("AdonsGrid/Grid/1");  // unlocked: placed, and now the item tapped last
    stepSeconds(3);
    EXPECT_EQ(prefs->getString("3_Burger"), "True");
    EXPECT_TRUE(lockShown("BurgersGrid", 3));
    EXPECT_EQ(slotPicture("AdonsSlot"), "adons/1");
}

// --- after a failed rewarded video ------------------------------------------------------------

// A user who watches the ad on screen to its end when the test says so.
class WatchingUser final : public engine::AdOutcomeDecider {
  public:
    // Keeps the callback instead of calling it, so the advert stays up for as long as the test
    // wants.
    void show(const engine::AdShowing& /*ad*/, std::function<void(engine::AdOutcome)> done) override {
        done_ = std::move(done);
    }
    bool isShowing() const override { return static_cast<bool>(done_); }
    void watchToTheEnd() {
        if (done_) {
            // Empties the member before calling, so isShowing is already false inside the callback
            // and a new advert shown from there is not wiped afterwards. A second call finds
            // nothing and does nothing.
            std::exchange(done_, {})(engine::AdOutcome::Completed);
        }
    }

  private:
    // Set exactly while an advert is up; empty means that none is showing.
    std::function<void(engine::AdOutcome)> done_;
};

// A mediation SDK that failed to load or to show a rewarded video loads another by itself, so
// a later tap on a lock still gets its video.
TEST_F(ToppingsTest, AfterAFailedVideoLoadEveryLaterLockStillGetsItsVideo) {
    startGame({"ads.sandbox.ironSource.rewarded=fail:1"});
    goToToppings("1", "1");
    // Each failed load hands the request down to the vendor's network, which fills it.
    for (const int burger : {2, 3}) {
        ASSERT_TRUE(waitForRewardedVideo()) << "no video for burger " << burger;
        tap("BurgersGrid/Grid/" + std::to_string(burger));
        stepSeconds(3);
        EXPECT_FALSE(lockShown("BurgersGrid", burger)) << "burger " << burger;
    }
    // Proves that a load really failed; otherwise the test could pass on videos that loaded
    // normally.
    EXPECT_TRUE(log.contains("sandbox ads: IronSource rewarded video unavailable, loading again in 4 s"));
}

TEST_F(ToppingsTest, AfterAFailedVideoShowALaterTapOnTheLockUnlocksIt) {
    // This user makes each video fail as it is shown, so the first tap earns no reward.
    startGame({"ads.sandbox.user=fail"});
    ASSERT_TRUE(waitForRewardedVideo());
    goToToppings("1", "1");
    tap("BurgersGrid/Grid/2");
    stepSeconds(3);
    EXPECT_TRUE(lockShown("BurgersGrid", 2)) << "the video failed to show";

    // From now on the user watches what is shown.
    WatchingUser user;
    ads->setOutcomeDecider(&user);
    // The failed show used up its video, so the second tap has to wait for the one loaded after
    // it.
    ASSERT_TRUE(waitForRewardedVideo());
    tap("BurgersGrid/Grid/2");
    // Stops the test if no advert is up, since watching to the end would then do nothing and the
    // lock check would mislead.
    ASSERT_TRUE(user.isShowing());
    user.watchToTheEnd();
    step(2);
    EXPECT_FALSE(lockShown("BurgersGrid", 2));
    EXPECT_EQ(prefs->getString("2_Burger"), "False");
}

TEST_F(ToppingsTest, AnItemThatIsNoCatalogKeyIsAnErrorAndPlacesNothing) {
    startGame();
    goToToppings("1", "1");
    engine::SceneObject& stranger = scene->createObject("99");
    panel().BurgerItemClicked(&stranger);
    panel().BurgerItemClicked(nullptr);
    // One error for two calls: the object named "99" is reported as an unknown item, while the
    // null one is ignored silently.
    EXPECT_EQ(errorCount(), 1u);
    EXPECT_FALSE(isActive("Slots/BurgersSlot"));
}

TEST_F(ToppingsTest, APositionedSlotWithoutAPlaceForTheShapeStaysWhereItIs) {
    startGame();
    goToToppings("1", "1");
    // Clears the places on the panel now on show, after arrival, so only the placing that follows
    // runs into the empty list.
    panel().objectsOf("Burgers")->places.clear();
    // Copied by value, so it still holds the old position after the tap.
    const engine::Vec3 before = slot("BurgersSlot").transform().localPosition();
    tap("BurgersGrid/Grid/1");
    EXPECT_EQ(errorCount(), 1u);
    EXPECT_EQ(slot("BurgersSlot").transform().localPosition(), before);
    EXPECT_EQ(slotPicture("BurgersSlot"), "burgers/1") << "the rest of the placing goes on";
}

}  // namespace
}  // namespace tiffinora
