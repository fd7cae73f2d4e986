/*
 * Plays scripts through the real program in a child process and compares three records of a
 * purchase: what the run printed, the preferences, and the sandbox store's ledger file. The
 * fixture gives each test a temporary directory, and the runs in a test share the data directory
 * inside it, so playing a second script there amounts to a restart. Preferences are read by
 * starting the program again with `prefs get`, the ledger directly from disk. The kill test relies
 * on that order: stop the game, record both sides, then start it again and compare.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temporary_directory.h"

namespace tiffinora {
namespace {

using testing_support::ChildProcess;

const std::string kGame = std::string(TIFFINORA_BIN_DIR) + "/tiffinora";
const std::filesystem::path kScripts = std::filesystem::path(TIFFINORA_SOURCE_DIR) / "tests/e2e/scripts";
// granted() asks about these alone, while paid() takes whatever the ledger holds. A product sold
// by a script but absent here would count as paid and never granted.
const std::vector<std::string> kProducts = {"removeAds", "unlockAll"};

// The grown-ups' corner and its purchases through the real program, on a data directory of
// the test's own.
class GrownUpsTest : public ::testing::Test {
  protected:
    std::string dataDir() const { return (directory.path() / "data").string(); }
    std::vector<std::string> arguments(const std::string& script, bool fast) const {
        std::vector<std::string> result = {"--headless",           "--script", (kScripts / script).string(),
                                           "--data-dir",           dataDir(),  "--set",
                                           "game.parentalGate=off"};
        // The kill test leaves this out, as its delays in milliseconds need frames paced in real
        // time.
        if (fast) {
            result.push_back("--fast");
        }
        return result;
    }
    ChildProcess::Outcome play(const std::string& script) {
        return ChildProcess(kGame, arguments(script, true)).finish();
    }
    // A preference's value, or nothing when the store has none.
    std::string prefsGet(const std::string& key) const {
        // The value keeps the line break the program prints, so callers compare with "1\n" and not
        // "1". A command that fails for another reason reads as no value too.
        const auto outcome = ChildProcess(kGame, {"prefs", "get", key, "--data-dir", dataDir()}).finish();
        return outcome.exitCode == 0 ? outcome.out : "";
    }
    // What the sandbox store has recorded as paid for.
    std::set<std::string> paid() const {
        // Before the first purchase there may be no ledger; the stream then fails to open, the
        // loop never runs and the set is empty. Being a set, it also hides a product recorded
        // twice.
        std::ifstream ledger(std::filesystem::path(dataDir()) / "sandbox-store.txt");
        std::set<std::string> products;
        for (std::string line; std::getline(ledger, line);) {
            if (!line.empty()) {
                products.insert(line);
            }
        }
        return products;
    }
    std::set<std::string> granted() const {
        std::set<std::string> products;
        for (const std::string& product : kProducts) {
            // Anything but exactly 1 counts as not granted, a missing preference included.
            if (prefsGet("purchase." + product) == "1\n") {
                products.insert(product);
            }
        }
        return products;
    }
    static std::size_t count(const std::string& text, const std::string& part) {
        std::size_t found = 0;
        // The search resumes one character after each match, so overlapping ones count as well:
        // "aa" is found twice in "aaa".
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++found;
        }
        return found;
    }

    engine::TemporaryDirectory directory;
};

TEST_F(GrownUpsTest, TheCornerSwitchesConsentBuysBothAndARestartKeepsThem) {
    const auto bought = play("grown_ups_buy_both.txt");
    ASSERT_EQ(bought.exitCode, 0) << bought.err;
    EXPECT_NE(bought.out.find("Consent to personalised ads withdrawn"), std::string::npos);
    EXPECT_NE(bought.out.find("Consent to personalised ads given"), std::string::npos);
    EXPECT_NE(bought.out.find("QVIronSourceImplementation told: personalised ads no, child-directed yes"),
              std::string::npos)
        << bought.out;
    EXPECT_NE(bought.out.find("sandbox ads: vendor ad service told gdpr.consent = false"), std::string::npos);
    EXPECT_NE(bought.out.find("sandbox ads: banner removed"), std::string::npos);
    // This searches the output of the whole run, so an interstitial before the purchase would fail
    // it too.
    EXPECT_EQ(bought.out.find("interstitial on screen"), std::string::npos)
        << "no interstitial after the purchase";
    // The searches above do not check the order of the two consent messages; the stored 1 shows
    // that consent given was the final state.
    EXPECT_EQ(prefsGet("USERCONSENT"), "1\n");
    EXPECT_EQ(prefsGet("showAds"), "0\n");
    EXPECT_EQ(prefsGet("purchase.removeAds"), "1\n");
    EXPECT_EQ(prefsGet("purchase.unlockAll"), "1\n");
    EXPECT_EQ(prefsGet("3_Lunchbox3"), "False\n");
    EXPECT_EQ(prefsGet("4_Burger"), "False\n");

    const auto again = play("grown_ups_after_restart.txt");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out.find("Purchase granted"), std::string::npos) << "granted once, never after a restart";
    EXPECT_EQ(again.out.find("banner shown"), std::string::npos);
    EXPECT_EQ(prefsGet("showAds"), "0\n");
}

TEST_F(GrownUpsTest, KeysReachTheCornersButtonsAndTheBackKeyLeavesIt) {
    const auto outcome = play("grown_ups_keys.txt");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
}

// Killed at any moment of two purchases, the program neither loses one the store was paid
// for nor grants one it was not, and the next start grants what is missing, once.
TEST_F(GrownUpsTest, AKillDuringThePurchasesLosesNothingAndGrantsNothingTwice) {
    // With `afterLine` set, `delay` is ignored: the kill follows the first output line containing
    // that text.
    struct KillPoint {
        std::string afterLine;  // empty: after `delay` from the start
        std::chrono::milliseconds delay{0};
    };
    std::vector<KillPoint> points = {
        {"sandbox store: purchase of \"removeAds\" for", {}},
        {"sandbox store: purchase of \"removeAds\" purchased", {}},
        {"Purchase granted: removeAds", {}},
        {"sandbox store: purchase of \"unlockAll\" purchased", {}},
    };
    // Nine timed kills, at 900, 950 and so on up to 1300 ms, add moments that no output line
    // marks.
    for (int ms = 900; ms <= 1300; ms += 50) {
        points.push_back({"", std::chrono::milliseconds(ms)});
    }
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.afterLine.empty() ? std::to_string(point.delay.count()) + " ms" : point.afterLine);
        // Without a fresh start, purchases from the previous kill point would be mistaken for this
        // one's.
        std::filesystem::remove_all(dataDir());
        ChildProcess game(kGame, arguments("grown_ups_buy_then_run_on.txt", false));
        if (point.afterLine.empty()) {
            std::this_thread::sleep_for(point.delay);
        } else {
            bool seen = false;
            while (const auto line = game.readLine(std::chrono::seconds(30))) {
                if (line->find(point.afterLine) != std::string::npos) {
                    seen = true;
                    break;
                }
            }
            ASSERT_TRUE(seen);
        }
        // SIGKILL cannot be caught, so the program gets no chance to save anything on its way out.
        game.sendSignal(SIGKILL);
        ASSERT_EQ(game.finish().exitCode, -1) << "the game must still have been running";

        // Both sets have to be taken before the next start, which may grant what is missing and so
        // change the second.
        const std::set<std::string> paidBefore = paid();
        const std::set<std::string> grantedBefore = granted();
        // Only this direction is an error here. A kill between payment and grant rightly leaves a
        // product paid but not yet granted.
        for (const std::string& product : grantedBefore) {
            EXPECT_TRUE(paidBefore.contains(product)) << product << " granted but never paid for";
        }
        if (grantedBefore.contains("removeAds")) {
            EXPECT_EQ(prefsGet("showAds"), "0\n");
        }
        if (grantedBefore.contains("unlockAll")) {
            EXPECT_EQ(prefsGet("3_Lunchbox3"), "False\n") << "granted in the same commit as what it grants";
        }

        const auto next =
            ChildProcess(kGame, {"--headless", "--fast", "--script",
                                 (kScripts / "grown_ups_after_restart.txt").string(), "--data-dir", dataDir(),
                                 "--set", "game.parentalGate=off", "--set", "app.logLevel=info"})
                .finish();
        for (const std::string& product : kProducts) {
            const std::size_t grants = count(next.out, "Purchase granted: " + product);
            // With both products paid and only removeAds granted before the restart, removeAds
            // must be granted 0 times now and unlockAll once. A product never paid for also
            // expects 0.
            EXPECT_EQ(grants, paidBefore.contains(product) && !grantedBefore.contains(product) ? 1u : 0u)
                << product;
        }
        EXPECT_EQ(granted(), paidBefore) << "every paid purchase is there after the next start";
    }
}

}  // namespace
}  // namespace tiffinora
