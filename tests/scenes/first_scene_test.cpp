/*
 * Builds the first scene and checks what a start leaves behind: the main menu in view, a lock text
 * stored for each catalog item, and the on-screen log parked off to the side. Each test calls
 * startGame() first, because catalogs() reaches the items through GameManager::Instance().
 * storedLocks() then takes only the keys from those items and reads the values from prefs, so its
 * counts show what was stored, not what the items hold in memory.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game/game_manager.h"
#include "game/player.h"
#include "navigation/game_navigation_controller.h"
#include "platform/scene/scene.h"
#include "platform/ui/label.h"
#include "scenes/first_scene.h"
#include "services/qv.h"
#include "tests/support/game_fixture.h"

namespace tiffinora {
namespace {

class FirstSceneTest : public testing::GameFixture {
  protected:
    void startGame() {
        buildFirstScene(*scene);
        step(10);
    }
    std::vector<const Catalog*> catalogs() const {
        const GameManager& m = *GameManager::Instance();
        return {&m.lunchboxDictionary,  m.burgersDictionary(),    m.chipsDictionary(),
                m.hotdogsDictionary(),  m.ketchupsDictionary(),   m.sandwichesDictionary(),
                m.adonsDictionary(),    m.chocolatesDictionary(), m.cookiesDictionary(),
                m.cupcakesDictionary(), m.donutsDictionary(),     m.spoonsDictionary(),
                m.milkDictionary()};
    }
    // The stored lock texts of every catalog item.
    std::vector<std::string> storedLocks() const {
        std::vector<std::string> locks;
        for (const Catalog* catalog : catalogs()) {
            for (const BaseItem& item : *catalog) {
                // The fallback keeps an item without a stored lock in the list but out of both
                // counts: 22 "False" and 60 "True" make up all 82 entries, so none can be missing.
                locks.push_back(prefs->getString(item.lockKey(), "(missing)"));
            }
        }
        return locks;
    }
};

TEST_F(FirstSceneTest, StartsOnTheMainMenuWithEveryLockStored) {
    startGame();
    std::vector<std::string> creating;
    for (const engine::LogEntry& entry : log.entries()) {
        if (entry.text.starts_with("Creating Menu ")) {
            creating.push_back(entry.text);
        }
    }
    // Compares order as well as content, so adding, renaming or reordering a menu has to be
    // matched here.
    EXPECT_EQ(creating,
              (std::vector<std::string>{"Creating Menu MainMenu", "Creating Menu SelectionScene",
                                        "Creating Menu ColorSelectionScene", "Creating Menu ToppingsScene",
                                        "Creating Menu GrownUpsCorner", "Creating Menu BoxShelf"}));

    const engine::SceneObject& camera = *scene->findWithTag("Camera");
    ASSERT_EQ(camera.childCount(), 1u);
    EXPECT_EQ(camera.child(0)->name(), "MainMenuPanel");
    EXPECT_TRUE(camera.child(0)->activeInHierarchy());
    EXPECT_EQ(GameNavigationController::Instance()->NavigationStackPeek(),
              GameNavigationController::GameState::MainMenu);

    const std::vector<std::string> locks = storedLocks();
    EXPECT_EQ(locks.size(), 82u);
    EXPECT_EQ(std::count(locks.begin(), locks.end(), "False"), 22);
    EXPECT_EQ(std::count(locks.begin(), locks.end(), "True"), 60);
    EXPECT_FALSE(prefs->hasPendingChanges()) << "the frame's writes are committed at its end";

    EXPECT_EQ(GameManager::Instance()->player.get(), scene->findObjectOfType<Player>());
    EXPECT_EQ(prefs->getString("IsPlayerScoreSet"), "True");
    EXPECT_TRUE(prefs->hasKey("VAOpened"));
}

TEST_F(FirstSceneTest, AnUnlockSurvivesLaterStarts) {
    startGame();
    GameManager::Instance()->lunchboxDictionary.find("2")->setIsLocked(false);
    // The frame has to end before restart(), because its writes are committed then.
    step();
    restart();
    startGame();
    EXPECT_FALSE(GameManager::Instance()->lunchboxDictionary.find("2")->isLocked());
    const std::vector<std::string> locks = storedLocks();
    // One more than the 22 of a fresh start: item 2 was locked there, and the second start kept
    // its stored "False" instead of writing the default again.
    EXPECT_EQ(std::count(locks.begin(), locks.end(), "False"), 23);
}

TEST_F(FirstSceneTest, TheOnScreenLogStartsHiddenAndReceivesEntries) {
    startGame();
    engine::SceneObject* view = scene->find("QVLogScrollView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform().localPosition(), (engine::Vec3{1000, 0, 0}));
    // Read before the call, because the new entry is numbered with the counter's value at that
    // moment.
    const int number = QV::logCounter;
    QV::Log("hello");
    const auto* text = view->findPath("Viewport/LogText")->getComponent<engine::Label>();
    EXPECT_TRUE(text->text().ends_with(std::to_string(number) + " - hello"));
}

}  // namespace
}  // namespace tiffinora
