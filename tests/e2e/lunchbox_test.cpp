/*
 * Plays whole lunchboxes from scripts in two ways. In this process, several scripts run in turn on
 * one GameRuntime, so the box carries over from one to the next and the test can inspect the
 * scene, the log and the saved pictures in between. Through the real program, the same scripts are
 * joined into one file and judged by exit status, output and stored preferences. Both ways keep
 * their data in the fixture's temporary directory, so a second start within a test finds what the
 * first one saved.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_runtime.h"
#include "app/script_runner.h"
#include "platform/scene/scene.h"
#include "platform/storage/preferences_store.h"
#include "platform/ui/raw_image.h"
#include "scenes/first_scene.h"
#include "tests/support/child_process.h"
#include "tests/support/temporary_directory.h"

namespace tiffinora {
namespace {

using testing_support::ChildProcess;

const std::string kGame = std::string(TIFFINORA_BIN_DIR) + "/tiffinora";
const std::filesystem::path kScripts = std::filesystem::path(TIFFINORA_SOURCE_DIR) / "tests/e2e/scripts";

// A file that cannot be opened gives an empty string here, not an error.
std::string readScript(const std::string& name) {
    std::ifstream file(kScripts / name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Whole lunchboxes, driven by the scripts in tests/e2e/scripts: once through the game's own
// runtime in this process (so the test can look into the box between scripts), and once
// through the real program.
class LunchboxTest : public ::testing::Test {
  protected:
    std::string dataDir() const { return (directory.path() / "data").string(); }

    // Returns null when the runtime cannot be created, so callers assert on it and print `errors`.
    // A second call in the same test uses the same data directory and so acts as a restart.
    std::unique_ptr<GameRuntime> startRuntime() {
        RuntimeOptions options;
        options.dataDirectory = dataDir();
        // The sandbox's viewer watches each video to its end, which is what earns an unlock. The
        // program runs that play the same build script pass the same gate seed.
        options.overrides = {"ads.sandbox.user=complete", "game.parentalGateSeed=1"};
        options.buildScene = buildFirstScene;
        std::unique_ptr<GameRuntime> runtime = GameRuntime::create(std::move(options), errors);
        // The log checks read captured lines, so capture has to be on before a script runs.
        if (runtime) {
            runtime->log().setCapture(true);
        }
        return runtime;
    }
    int run(GameRuntime& runtime, const std::string& scriptName) {
        std::string error;
        const auto script = parseScript(readScript(scriptName), &error);
        EXPECT_TRUE(script) << scriptName << ": " << error;
        // A script that does not parse is reported above and returns 1, so a caller asserting 0
        // stops there and the empty result is never dereferenced.
        return script ? runScript(*script, runtime, errors) : 1;
    }
    // The picture a slot of the toppings panel shows, as "burgers/2".
    static std::string slotPicture(GameRuntime& runtime, const std::string& slot) {
        engine::SceneObject* object = runtime.scene().findByPathSuffix("Slots/" + slot);
        const auto* image = object != nullptr ? object->getComponent<engine::RawImage>() : nullptr;
        // A missing object, image or texture gives an empty string, so the caller's comparison
        // fails with a message and the test does not crash.
        if (image == nullptr || !image->texture) {
            return "";
        }
        const std::filesystem::path file(image->texture->name);
        // Keeps the last folder and the file name without its extension: a texture named
        // "art/burgers/2.png" gives "burgers/2".
        return (file.parent_path().filename() / file.stem()).string();
    }
    // The exit status is not looked at, and the text keeps its line break, unlike a value read
    // from the runtime's own store with getString.
    std::string prefsGet(const std::string& key) {
        return ChildProcess(kGame, {"prefs", "get", key, "--data-dir", dataDir()}).finish().out;
    }
    std::string writeScript(const std::string& name, const std::string& text) {
        const auto path = directory.path() / name;
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // a child process opens the file.
        std::ofstream(path) << text;
        return path.string();
    }

    // The pictures kept in `folder`, by name.
    static std::vector<std::string> picturesIn(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        std::error_code missing;
        // With the error code passed in, a folder that does not exist yields no entries and does
        // not throw. Callers can therefore treat a missing folder and an empty one alike. The
        // order of the names is unspecified.
        for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
    static bool isBoxPictureName(const std::string& name) {
        return name.starts_with("Tiffinora ") && name.ends_with(".png") &&
               name.find(':') == std::string::npos;
    }

    // As members, the directory and `errors` outlive the runtimes, which are local to the test
    // bodies; the directory is not removed under a running game.
    engine::TemporaryDirectory directory;
    std::ostringstream errors;
};

TEST_F(LunchboxTest, AWholeLunchboxFromConsentToHomeAndItsUnlockAfterARestart) {
    {
        // The inner block destroys this runtime before the second one opens the same data
        // directory.
        auto runtime = startRuntime();
        ASSERT_TRUE(runtime) << errors.str();
        ASSERT_EQ(run(*runtime, "lunchbox_build.txt"), 0) << errors.str();
        // The video unlocked the second burger and put it in the box, as the tap asked.
        EXPECT_EQ(slotPicture(*runtime, "BurgersSlot"), "burgers/2");
        EXPECT_EQ(slotPicture(*runtime, "ChipsSlot"), "chips/2");
        EXPECT_EQ(slotPicture(*runtime, "SandwichesSlot"), "sandwiches/1");

        ASSERT_EQ(run(*runtime, "lunchbox_fill.txt"), 0) << errors.str();
        // Checked again although the build script chose it: filling the other slots must leave the
        // burger in place.
        EXPECT_EQ(slotPicture(*runtime, "BurgersSlot"), "burgers/2");
        EXPECT_EQ(slotPicture(*runtime, "DonutsSlot"), "donuts/2");
        EXPECT_EQ(slotPicture(*runtime, "MilkSlot"), "drinks/1");

        ASSERT_EQ(run(*runtime, "lunchbox_finish.txt"), 0) << errors.str();
        // A headless run keeps its pictures in its data directory.
        const std::vector<std::string> pictures = picturesIn(directory.path() / "data" / "pictures");
        // An assertion, not an expectation, because the next line reads the first element.
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_TRUE(isBoxPictureName(pictures[0])) << pictures[0];
        EXPECT_TRUE(runtime->log().contains("Picture of the lunchbox saved: "));
        EXPECT_TRUE(runtime->log().contains("open-url market://details?id=com.glimmerkeep.tiffinora"));
        EXPECT_TRUE(runtime->log().contains("open-url market://search?q=pub:Glimmerkeep"));
    }
    // Nothing in memory is left from the first runtime, so the unlock this script looks for has to
    // come from the data directory.
    auto again = startRuntime();
    ASSERT_TRUE(again);
    EXPECT_EQ(run(*again, "lunchbox_again.txt"), 0) << errors.str();
}

TEST_F(LunchboxTest, TheFriendEatsEveryFoodOfAFinishedBoxWithOneBiteEach) {
    auto runtime = startRuntime();
    ASSERT_TRUE(runtime) << errors.str();
    runtime->log().setDebugging(true);  // a line for each sound started
    ASSERT_EQ(run(*runtime, "lunchbox_build.txt"), 0) << errors.str();
    ASSERT_EQ(run(*runtime, "lunchbox_fill.txt"), 0) << errors.str();
    ASSERT_EQ(run(*runtime, "lunchbox_feed.txt"), 0) << errors.str();
    const auto started = [&](std::string_view sound) {
        // The trailing " volume" closes the name, so counting "bite" does not take in a sound
        // whose name merely begins with it.
        return runtime->log().count("sound sounds/" + std::string(sound) + " volume");
    };
    EXPECT_EQ(started("bite"), 5u) << "one bite for each of the five foods";
    EXPECT_EQ(started("delighted"), 1u);
    // The finished box went on the shelf before the friend ate it.
    EXPECT_EQ(picturesIn(directory.path() / "data" / "boxes").size(), 1u);
}

// No pointer at all: arrows and Return through the frame input that the window fills too.
TEST_F(LunchboxTest, AWholeLunchboxPlayedByKeysAlone) {
    auto runtime = startRuntime();
    ASSERT_TRUE(runtime) << errors.str();
    ASSERT_EQ(run(*runtime, "lunchbox_keys_build.txt"), 0) << errors.str();
    // The same five pictures the pointer-driven scripts lead to, so both ways of playing must end
    // in the same box.
    for (const auto& [slot, picture] :
         std::vector<std::pair<std::string, std::string>>{{"BurgersSlot", "burgers/2"},
                                                          {"ChipsSlot", "chips/2"},
                                                          {"SandwichesSlot", "sandwiches/1"},
                                                          {"DonutsSlot", "donuts/2"},
                                                          {"MilkSlot", "drinks/1"}}) {
        EXPECT_EQ(slotPicture(*runtime, slot), picture) << slot;
    }
    ASSERT_EQ(run(*runtime, "lunchbox_keys_finish.txt"), 0) << errors.str();
    EXPECT_TRUE(runtime->log().contains("open-url market://details?id=com.glimmerkeep.tiffinora"));
    EXPECT_TRUE(runtime->log().contains("open-url market://search?q=pub:Glimmerkeep"));
    EXPECT_EQ(runtime->scene().platform().prefs->getString("2_Burger"), "False");
}

TEST_F(LunchboxTest, TheProgramBuildsAWholeLunchbox) {
    // A separate process cannot be inspected between scripts, so the three become one. They are
    // joined as they are, which means each of the first two must end with a line break, or its
    // last line would merge with the next script's first.
    const std::string whole =
        writeScript("whole.txt", readScript("lunchbox_build.txt") + readScript("lunchbox_fill.txt") +
                                     readScript("lunchbox_finish.txt"));
    const auto outcome = ChildProcess(kGame, {"--headless", "--fast", "--script", whole, "--data-dir",
                                              dataDir(), "--set", "game.parentalGateSeed=1"})
                             .finish();
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    // The closing line break is part of the search, so an address with anything after it would not
    // match.
    EXPECT_NE(outcome.out.find("info: open-url market://details?id=com.glimmerkeep.tiffinora\n"),
              std::string::npos);
    EXPECT_NE(outcome.out.find("info: open-url market://search?q=pub:Glimmerkeep\n"), std::string::npos);
    EXPECT_EQ(prefsGet("2_Burger"), "False\n");
    // A stored True means still locked: the video opened the second burger and must not have
    // opened the third.
    EXPECT_EQ(prefsGet("3_Burger"), "True\n");

    const auto again =
        ChildProcess(kGame, {"--headless", "--fast", "--script", (kScripts / "lunchbox_again.txt").string(),
                             "--data-dir", dataDir()})
            .finish();
    EXPECT_EQ(again.exitCode, 0) << again.err;
}

// With live panel objects switched on and off instead of copies, the same lunchbox is built.
TEST_F(LunchboxTest, TheProgramBuildsALunchboxWithLivePanelObjectsToo) {
    const std::string whole =
        writeScript("objects.txt", readScript("lunchbox_build.txt") + readScript("lunchbox_fill.txt") +
                                       readScript("lunchbox_finish.txt"));
    // Lies outside the data directory, so a picture saved in the default place cannot be mistaken
    // for one saved here. The space in the name also shows that the setting takes the path whole.
    const std::filesystem::path pictures = directory.path() / "My pictures";
    const auto outcome =
        ChildProcess(kGame, {"--headless", "--fast", "--script", whole, "--data-dir", dataDir(), "--set",
                             "game.navigationMode=Objects", "--set", "game.parentalGateSeed=1", "--set",
                             "game.picturesDir=" + pictures.string()})
            .finish();
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out.find("game.navigationMode is"), std::string::npos);
    const std::vector<std::string> kept = picturesIn(pictures);
    ASSERT_EQ(kept.size(), 1u) << "the setting's folder";
    EXPECT_TRUE(isBoxPictureName(kept[0])) << kept[0];
    // Passes whether the default folder is empty or was never created, as picturesIn gives no
    // names in either case.
    EXPECT_TRUE(picturesIn(directory.path() / "data" / "pictures").empty());
    EXPECT_EQ(prefsGet("2_Burger"), "False\n");
}

TEST_F(LunchboxTest, ALockedShapeUnlockedByAVideoLeadsToItsColours) {
    const auto outcome =
        ChildProcess(kGame, {"--headless", "--fast", "--script", (kScripts / "shape_unlock.txt").string(),
                             "--data-dir", dataDir()})
            .finish();
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(prefsGet("3_Lunchbox3"), "False\n");
    // The neighbouring shape stays locked, so the video opened just the one that was tapped.
    EXPECT_EQ(prefsGet("2_Lunchbox2"), "True\n");
}

TEST_F(LunchboxTest, ASkippedVideoUnlocksNothing) {
    // The same script as in the test before, now meant to fail: with the video skipped, the lock
    // is still there when the script expects it gone.
    const auto outcome =
        ChildProcess(kGame, {"--headless", "--fast", "--script", (kScripts / "shape_unlock.txt").string(),
                             "--data-dir", dataDir(), "--set", "ads.sandbox.user=skip"})
            .finish();
    EXPECT_EQ(outcome.exitCode, 1);
    // Status 1 alone could come from any failing line; the message pins it to the check of the
    // lock.
    EXPECT_NE(outcome.err.find("expect-inactive SelectionScene/Shapes/3/Lock"), std::string::npos)
        << outcome.err;
    EXPECT_EQ(prefsGet("3_Lunchbox3"), "True\n");
}

// The unlock is committed at the end of the frame that earned it: killing the process the
// moment the reward is reported, long before it would quit and save, loses nothing. Paced
// like a device at 60 fps and with frames back to back alike.
TEST_F(LunchboxTest, ARewardedUnlockSurvivesTheProcessBeingKilledTheMomentItIsReported) {
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "--fast" : "paced");
        // Otherwise the second round would find the unlock stored by the first and pass without
        // earning its own.
        std::filesystem::remove_all(dataDir());
        std::vector<std::string> arguments = {"--headless", "--script",
                                              (kScripts / "reward_then_run_on.txt").string(), "--data-dir",
                                              dataDir()};
        if (fast) {
            arguments.push_back("--fast");
        }
        ChildProcess game(kGame, arguments);
        bool rewarded = false;
        // Reading line by line lets the kill follow the report as closely as possible. The loop
        // also ends when readLine returns nothing, and `rewarded` then stays false.
        while (const auto line = game.readLine(std::chrono::seconds(30))) {
            if (line->find("rewarded video ended: complete") != std::string::npos) {
                rewarded = true;
                break;
            }
        }
        ASSERT_TRUE(rewarded) << "no rewarded video was watched";
        game.sendSignal(SIGKILL);
        // Waits for the killed process to end, so the preference below is read from what it left
        // on disk.
        const auto outcome = game.finish();
        ASSERT_EQ(outcome.exitCode, -1) << "the game must still have been running";
        EXPECT_EQ(prefsGet("2_Burger"), "False\n");
    }
}

}  // namespace
}  // namespace tiffinora
