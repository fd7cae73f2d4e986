/*
 * Checks what the player component stores at start-up and how it changes the score. A run adds the
 * component to the scene and steps one frame, in which its start-up reads and fills the
 * preferences; a restart then begins another run on the same store. The clock is moved by hand
 * between runs to show when the stored bonus stamp is renewed.
 */
#include <algorithm>
#include <string>

#include "game/player.h"
#include "platform/scene/scene.h"
#include "tests/support/game_fixture.h"

namespace tiffinora {
namespace {

using engine::formatLocalDateTime;

class PlayerTest : public testing::GameFixture {
  protected:
    // A run of the game: a player object whose start-up runs on the first frame.
    Player& startRun() {
        // The component belongs to the current scene, so the returned reference must be fetched
        // again after a restart.
        Player* made = nullptr;
        scene->build([&](engine::Scene& s) { made = &s.createObject("Player").addComponent<Player>(); });
        step();
        return *made;
    }
    void relaunchAfterHours(double hours) {
        // The cast drops fractions of a second. 25 hours become 90000 seconds, and a negative
        // number moves the clock back.
        clock.advance(static_cast<long long>(hours * 3600));
        restart();
    }
};

TEST_F(PlayerTest, FreshStoreGetsScoreAndAStampedBonusClock) {
    startRun();
    EXPECT_EQ(prefs->getString("IsPlayerScoreSet"), "True");
    EXPECT_EQ(prefs->getInt("PlayerScore", -1), 0);
    EXPECT_EQ(prefs->getString("VAOpened"), formatLocalDateTime(kStart));
    EXPECT_EQ(prefs->getInt("VAIndex"), 2);
    EXPECT_TRUE(std::any_of(log.entries().begin(), log.entries().end(), [](const engine::LogEntry& entry) {
        return entry.text == "0";
    })) << "the elapsed days are written to the console";
}

TEST_F(PlayerTest, BonusClockResetsOnlyAfterAWholeDay) {
    struct Case {
        double hoursLater;
        bool resets;
    };
    // 23 hours hold no whole day and keep the stamp, 25 hours hold one and renew it, and a clock
    // set back by 30 hours must not count as elapsed time.
    for (const Case c : {Case{23, false}, Case{25, true}, Case{-30, false}}) {
        // Store and clock are both put back before the restart, so each case begins like a first
        // run at the start time.
        prefs->deleteAll();
        clock.set(kStart);
        restart();
        startRun();
        prefs->setInt("VAIndex", 5);  // shows whether the reset wrote it again
        relaunchAfterHours(c.hoursLater);
        startRun();
        EXPECT_EQ(prefs->getString("VAOpened"), formatLocalDateTime(c.resets ? clock.now() : kStart))
            << c.hoursLater << " hours later";
        EXPECT_EQ(prefs->getInt("VAIndex"), c.resets ? 2 : 5) << c.hoursLater << " hours later";
    }
}

TEST_F(PlayerTest, AStampThatNoLongerParsesIsStampedAnew) {
    // The third text names a day that does not exist, so plausible digits alone do not make a
    // valid stamp.
    for (const char* stamp : {"3/1/2024 9:30:00 AM", "", "2024-02-30 10:00:00", "garbage"}) {
        restart();
        // The stamp has to be in the store before startRun, because start-up is what reads it.
        prefs->setString("VAOpened", stamp);
        prefs->setInt("VAIndex", 5);
        startRun();
        EXPECT_EQ(prefs->getString("VAOpened"), formatLocalDateTime(clock.now())) << stamp;
        EXPECT_EQ(prefs->getInt("VAIndex"), 2) << stamp;
    }
}

TEST_F(PlayerTest, LaterRunsLoadTheSavedScore) {
    startRun().SetPlayerScore(40);
    EXPECT_FALSE(prefs->hasPendingChanges()) << "saving the score writes the store to disk at once";
    restart();
    Player& player = startRun();
    EXPECT_EQ(player.score, 40);
    // This adds to the loaded score rather than replacing it: 40 and 2 give 42.
    player.UpdatePlayerScore(2);
    EXPECT_EQ(player.GetPlayerScore(), 42);
}

TEST_F(PlayerTest, DeductingCoinsNeedsEnoughScore) {
    struct Case {
        int score;
        int cost;
        bool succeeds;
        int left;
    };
    Player& player = startRun();
    // A cost equal to the score is still affordable. In the last two cases the subtraction would
    // leave the range of int, and the deduction must be refused with the score untouched. The
    // lowest int is written as a difference because 2147483648 does not fit in an int literal.
    for (const Case c :
         {Case{5, 5, true, 0}, Case{4, 5, false, 4}, Case{-2147483647 - 1, 1, false, -2147483647 - 1},
          Case{2147483647, -1, false, 2147483647}}) {
        player.SetPlayerScore(c.score);
        // Cleared after the score is set, so the number looked for below must come from the
        // deduction itself.
        log.clear();
        EXPECT_EQ(player.DeductPlayerCoins(c.cost), c.succeeds) << c.score << " - " << c.cost;
        EXPECT_EQ(player.score, c.left);
        EXPECT_EQ(player.GetPlayerScore(), c.left);
        EXPECT_TRUE(log.contains(std::to_string(c.score)));
    }
}

}  // namespace
}  // namespace tiffinora
