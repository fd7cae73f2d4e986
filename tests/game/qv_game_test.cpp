/*
 * Checks the game-wide flags kept as integers in the preference store, and the event raised when
 * ads are removed. First use writes a marker once per run if it is missing, and each flag gets its
 * default when it is first read. The restarts separate what lasts in the store from what belongs
 * to a single run or scene, such as the initialised state and the event's subscribers.
 */
#include <vector>

#include "game/qv_game.h"
#include "tests/support/game_fixture.h"

namespace tiffinora {
namespace {

using QVGameTest = testing::GameFixture;

TEST_F(QVGameTest, FirstUseOnAFreshStoreWritesTheMarkerAndEachReadWritesItsDefault) {
    QVGame& game = QVGame::Instance();
    EXPECT_EQ(prefs->getInt("prefsSet", -1), 1);
    // Getting the instance stores the marker but no flag; the three reads that follow create their
    // own entries.
    EXPECT_FALSE(prefs->hasKey("showAds"));

    EXPECT_TRUE(game.showAds());
    EXPECT_FALSE(game.rateClicked());
    EXPECT_TRUE(game.soundEnabled());
    EXPECT_EQ(prefs->getInt("showAds", -1), 1);
    EXPECT_EQ(prefs->getInt("rateClicked", -1), 0);
    EXPECT_EQ(prefs->getInt("soundEnabled", -1), 1);
}

TEST_F(QVGameTest, OnlyTheStoredOneReadsTrue) {
    struct Case {
        int stored;
        bool reads;
    };
    // The values 2 and -1 show that a flag is compared with 1 and not merely tested for being
    // non-zero.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        prefs->setInt("showAds", c.stored);
        EXPECT_EQ(QVGame::Instance().showAds(), c.reads) << "stored " << c.stored;
        EXPECT_EQ(prefs->getInt("showAds"), c.stored) << "a read of an existing key writes nothing";
    }
    QVGame::Instance().setRateClicked(true);
    EXPECT_EQ(prefs->getInt("rateClicked"), 1);
    QVGame::Instance().setSoundEnabled(false);
    EXPECT_EQ(prefs->getInt("soundEnabled"), 0);
}

TEST_F(QVGameTest, InitializeGameWritesNothingWhenTheMarkerIsThereOrThisRunWroteIt) {
    // A value the game does not write itself, so an overwritten marker would show as 1.
    prefs->setInt("prefsSet", 7);
    // Without this frame the test's own write would still be pending, and the check for pending
    // changes below could not tell it from one made by the game.
    step();  // committed
    QVGame::Instance();
    QVGame::InitializeGame();
    EXPECT_EQ(prefs->getInt("prefsSet"), 7);
    EXPECT_FALSE(prefs->hasPendingChanges());

    restart();
    // Must follow the restart and precede the first use, so that the new run finds no marker.
    prefs->deleteAll();
    QVGame::Instance();
    EXPECT_EQ(prefs->getInt("prefsSet"), 1) << "a new run on a fresh store writes the marker";
    prefs->deleteKey("prefsSet");
    QVGame::InitializeGame();
    EXPECT_FALSE(prefs->hasKey("prefsSet")) << "this run already initialised the game";
}

TEST_F(QVGameTest, AllAdsRemovedSwitchesAdsOffForGood) {
    EXPECT_TRUE(QVGame::Instance().showAds());
    QVGame::Instance().AllAdsRemoved();
    EXPECT_EQ(prefs->getInt("showAds", -1), 0);
    restart();
    EXPECT_FALSE(QVGame::Instance().showAds());
}

TEST_F(QVGameTest, AllAdsRemovedIsHeardByTheSubscribersOfTheCurrentSceneAfterTheFlagIsStored) {
    std::vector<int> heard;
    // The handler records the flag as it stands during the call, so a 0 in the list proves that
    // the store was updated before the event was raised.
    QVGame::AllAdsRemovedEvent(*scene).subscribe([&] { heard.push_back(prefs->getInt("showAds", -1)); });
    QVGame::Instance().AllAdsRemoved();
    EXPECT_EQ(heard, std::vector<int>{0});

    restart();  // the subscribers went with their scene
    EXPECT_EQ(QVGame::AllAdsRemovedEvent(*scene).subscriberCount(), 0u);
    QVGame::Instance().AllAdsRemoved();
    // Still one entry: the second removal, in the new scene, did not reach the handler of the old
    // one.
    EXPECT_EQ(heard, std::vector<int>{0});
}

}  // namespace
}  // namespace tiffinora
