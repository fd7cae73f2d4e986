/*
 * Runs the built program as a child process and judges it as a shell script would, by its exit
 * code, standard output and standard error. The fixture supplies a temporary directory that holds
 * the scripts and, for runs given dataDir(), the stored data. Several runs in one test share that
 * data on purpose, since what one process stored is what the next must find. Messages are looked
 * up by their text and stream, so a change of wording in the program has to be made here too.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "tests/support/child_process.h"
#include "tests/support/temporary_directory.h"

namespace tiffinora {
namespace {

using testing_support::ChildProcess;

const std::string kGame = std::string(TIFFINORA_BIN_DIR) + "/tiffinora";

class CommandLineTest : public ::testing::Test {
  protected:
    // Returns the path of a new file with this text. The stream is a temporary, so the file is
    // closed and complete before a child process can open it. A name used again replaces the
    // earlier file. The text need not be a script: one case below writes a settings file this way.
    std::string writeScript(const std::string& name, const std::string& text) {
        const auto path = directory.path() / name;
        std::ofstream(path) << text;
        return path.string();
    }
    // Waits for the process to end, so the exit code and both outputs are complete when a test
    // looks at them.
    ChildProcess::Outcome run(std::vector<std::string> arguments) {
        return ChildProcess(kGame, arguments).finish();
    }
    // Only names the directory. Tests that plant a file in it create it first; the others leave
    // that to the game.
    std::string dataDir() const { return (directory.path() / "data").string(); }

    // The test framework builds a new fixture object for each test, so no test sees the files of
    // another.
    engine::TemporaryDirectory directory;
};

TEST_F(CommandLineTest, FirstRunCreatesTheMenusAndStoresTheLocks) {
    const auto outcome = run(
        {"--headless", "--fast", "--script", writeScript("s", "frames 10\nquit\n"), "--data-dir", dataDir()});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    for (const char* state : {"MainMenu", "SelectionScene", "ColorSelectionScene", "ToppingsScene"}) {
        EXPECT_NE(outcome.out.find(std::string("info: Creating Menu ") + state + "\n"), std::string::npos)
            << state;
    }

    // A second process reads the same directory, so what it lists must have been written to disk
    // by the first and not just held in memory.
    const auto listed = run({"prefs", "list", "--data-dir", dataDir()});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    // A listed line is the key, the type and the value with tabs between them. A lock is stored as
    // text: True for locked, False for open.
    EXPECT_NE(listed.out.find("1_Burger\tstring\tFalse\n"), std::string::npos);
    EXPECT_NE(listed.out.find("2_Lunchbox2\tstring\tTrue\n"), std::string::npos);
    EXPECT_NE(listed.out.find("VAIndex\tint\t2\n"), std::string::npos);

    // An unlock stored by hand survives every later start.
    ASSERT_EQ(run({"prefs", "set", "2_Lunchbox2", "False", "--data-dir", dataDir()}).exitCode, 0);
    ASSERT_EQ(
        run({"--headless", "--fast", "--script", writeScript("t", "frames 2\n"), "--data-dir", dataDir()})
            .exitCode,
        0);
    // The start in between had its chance to write the default again. True here would mean that
    // stored locks are overwritten and the player's unlocks lost.
    const auto value = run({"prefs", "get", "2_Lunchbox2", "--data-dir", dataDir()});
    EXPECT_EQ(value.out, "False\n");
}

TEST_F(CommandLineTest, BadInputIsAClearErrorWithStatusOne) {
    // A row holds the arguments and a part of the error text that names the offending argument,
    // file or value. The rest of the message may change without breaking the test.
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Shared by the rows whose error lies elsewhere, so that the script itself cannot be what
    // fails.
    const std::string good = writeScript("good", "frames 1\n");
    // The files named in the rows are written while the table is being built, so they exist before
    // the first run. Two values deserve a word: the byte \xff cannot occur in UTF-8, and the
    // message has to print it escaped; 1e400 lies beyond the largest double, about 1.8e308, so the
    // settings file already fails to parse.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--headless", "--script", (directory.path() / "missing").string()}, "File does not exist"},
        {{"--headless", "--script", writeScript("bad", "frames 1\nfly away\n"), "--data-dir", dataDir()},
         "script line 2: unknown command: fly away"},
        {{"--headless"}, "--headless needs a script"},
        {{"--fast", "--script", good, "--data-dir", dataDir()}, "--fast is for headless runs"},
        {{"--headless", "--script", good, "--data-dir", "/proc/tiffinora"}, "/proc/tiffinora"},
        {{"--headless", "--script", good, "--data-dir", dataDir(), "--set", "no.such=1"}, "no.such"},
        {{"--headless", "--script", good, "--data-dir", dataDir(), "--set", "window.width=\xff"},
         "setting override \"window.width=\\xff\" is not UTF-8 text"},
        {{"--headless", "--script", good, "--data-dir", dataDir(), "--settings",
          writeScript("huge.json", "{\"headless\": {\"frameSeconds\": 1e400}}")},
         "huge.json\": does not parse"},
        {{"--headless", "--script", good, "--data-dir", dataDir(), "--set", "headless.frameSeconds=0"},
         "setting \"headless.frameSeconds\" is 0; expected a number above 0"},
        {{"prefs", "set", "--int", "PlayerScore", "many", "--data-dir", dataDir()}, "many"},
        {{"--headless", "--script", good, "--data-dir", dataDir(), "--set", "app.logLevel=verbose"},
         "setting \"app.logLevel\" is \"verbose\"; expected"},
        {{"--headless", "--script", good, "--data-dir", dataDir(), "--set", "window.renderer=gpu"},
         "setting \"window.renderer\" is \"gpu\"; expected"},
        // A language the game does not ship, and a locale name where a code belongs.
        {{"--headless", "--script", good, "--data-dir", dataDir(), "--set", "app.language=ja"},
         "setting \"app.language\" is \"ja\"; expected \"auto\" or a language the game ships: \"en\", "},
        {{"--headless", "--script", good, "--data-dir", dataDir(), "--set", "app.language=de_DE.UTF-8"},
         "setting \"app.language\" is \"de_DE.UTF-8\"; expected"},
    };
    for (const Case& c : cases) {
        const auto outcome = run(c.arguments);
        EXPECT_EQ(outcome.exitCode, 1) << c.message;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
}

TEST_F(CommandLineTest, ALocaleOfALanguageNotShippedPlaysInEnglishWithAWarning) {
    const std::string script = writeScript("s", "frames 2\n");
    // LC_ALL and LC_MESSAGES take precedence over LANG, so env removes them. Otherwise the locale
    // of whoever runs the tests could decide the result.
    const auto outcome =
        ChildProcess("/usr/bin/env", {"-u", "LC_ALL", "-u", "LC_MESSAGES", "LANG=ja_JP.UTF-8", kGame,
                                      "--headless", "--fast", "--script", script, "--data-dir", dataDir()})
            .finish();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("warning: The locale LANG=ja_JP.UTF-8 asks for a language the game does not "
                               "have; playing in English"),
              std::string::npos)
        << outcome.err;
    // A shipped one plays without a word about it.
    const auto german =
        ChildProcess("/usr/bin/env", {"-u", "LC_ALL", "-u", "LC_MESSAGES", "LANG=de_AT.UTF-8", kGame,
                                      "--headless", "--fast", "--script", script, "--data-dir", dataDir()})
            .finish();
    EXPECT_EQ(german.exitCode, 0) << german.err;
    // The bare word is searched for, so that a locale warning in any wording would be caught.
    EXPECT_EQ(german.err.find("locale"), std::string::npos) << german.err;
    EXPECT_EQ(german.err.find("texts cannot be read"), std::string::npos) << german.err;
    // LANGUAGE comes before LANG, as gettext reads them.
    const auto listed = ChildProcess("/usr/bin/env", {"-u", "LC_ALL", "-u", "LC_MESSAGES", "LANGUAGE=ja:ko",
                                                      "LANG=de_AT.UTF-8", kGame, "--headless", "--fast",
                                                      "--script", script, "--data-dir", dataDir()})
                            .finish();
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // The run before shows that this LANG alone gives no warning. The warning therefore proves
    // that LANGUAGE was looked at first, and that a list without a usable language leads to
    // English and not on to LANG.
    EXPECT_NE(
        listed.err.find("warning: LANGUAGE=ja:ko asks for no language the game has; playing in English"),
        std::string::npos)
        << listed.err;
}

TEST_F(CommandLineTest, ADamagedPreferencesDatabaseIsSetAsideAndTheGameStarts) {
    std::filesystem::create_directories(dataDir());
    // Plain text under the database's file name, in place before the first start so that the game
    // meets it while opening its store.
    std::ofstream(std::filesystem::path(dataDir()) / "prefs.sqlite3") << "not a database at all";
    const auto outcome =
        run({"--headless", "--fast", "--script", writeScript("s", "frames 3\n"), "--data-dir", dataDir()});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("warning: preferences database"), std::string::npos) << outcome.err;
    // A new process finds a default lock here, so the run above did more than survive: it left a
    // working database in the place of the damaged one.
    EXPECT_EQ(run({"prefs", "get", "1_Burger", "--data-dir", dataDir()}).out, "False\n");
}

TEST_F(CommandLineTest, TheLogLevelSettingChoosesTheLowestLevelPrinted) {
    // A damaged database gives a warning among the usual information lines: information goes
    // to standard output, warnings to standard error.
    struct Case {
        // The three flags say which kinds of line the level lets through. With info, for example,
        // information and warnings are printed but debug lines are not.
        const char* level;
        bool debug;
        bool info;
        bool warning;
    };
    for (const Case& c : {Case{"debug", true, true, true}, Case{"info", false, true, true},
                          Case{"warning", false, false, true}, Case{"error", false, false, false}}) {
        // Each level has to meet a damaged database of its own. The run before has already
        // replaced the last one, and without the damage there would be no warning to look for.
        std::filesystem::remove_all(dataDir());
        std::filesystem::create_directories(dataDir());
        std::ofstream(std::filesystem::path(dataDir()) / "prefs.sqlite3") << "not a database at all";
        const auto outcome = run({"--headless", "--fast", "--script", writeScript("s", "frames 3\n"),
                                  "--data-dir", dataDir(), "--set", std::string("app.logLevel=") + c.level});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
        // Presence is compared with the flag instead of being required, so the same line also
        // checks that a level leaves out what lies below it.
        EXPECT_EQ(outcome.out.find("info: Creating Menu MainMenu\n") != std::string::npos, c.info) << c.level;
        // Debug adds what a child heard and saw: each view shown, each sound started.
        EXPECT_EQ(outcome.out.find("debug: view MainMenu\n") != std::string::npos, c.debug) << c.level;
        EXPECT_EQ(
            outcome.out.find("debug: sound sounds/music_menu volume 0.45 looping\n") != std::string::npos,
            c.debug)
            << c.level;
        // Wider than the two checks above: below the debug level not a single debug line may
        // appear.
        EXPECT_EQ(outcome.out.find("debug: ") != std::string::npos, c.debug) << c.level;
        // At the error level the warning is silent, yet the run still ends with 0, because the
        // damage is repaired and not an error.
        EXPECT_EQ(outcome.err.find("warning: preferences database") != std::string::npos, c.warning)
            << c.level;
        // These two hold at each level: the setting chooses what is printed but does not move a
        // kind of line to the other stream.
        EXPECT_EQ(outcome.out.find("warning: "), std::string::npos) << outcome.out;
        EXPECT_EQ(outcome.err.find("info: "), std::string::npos) << outcome.err;
    }
}

// Without --data-dir the data go to $XDG_DATA_HOME/tiffinora and the cached promotion media to
// $XDG_CACHE_HOME/tiffinora; what an earlier version cached in the data directory moves there,
// once. With --data-dir DIR the cache is DIR/cache, unless --cache-dir names another.
TEST_F(CommandLineTest, CachedMediaGoToTheCacheDirectoryAndAnEarlierCacheMovesThereOnce) {
    const std::filesystem::path root = directory.path();
    const std::filesystem::path earlier = root / "xdg-data" / "tiffinora" / "files";
    std::filesystem::create_directories(earlier);
    std::ofstream(earlier / "promo.mp4") << "cached by an earlier version";
    const std::string script = writeScript("s", "frames 2\n");
    const auto play = [&] {
        // The option -i empties the environment, so the three variables given here are the only
        // ones the game sees. The tester's own directories can neither influence the run nor be
        // written to. Neither --data-dir nor --cache-dir is passed, since the defaults are under
        // test.
        return ChildProcess("/usr/bin/env", {"-i", "HOME=" + (root / "home").string(),
                                             "XDG_DATA_HOME=" + (root / "xdg-data").string(),
                                             "XDG_CACHE_HOME=" + (root / "xdg-cache").string(), kGame,
                                             "--headless", "--fast", "--script", script})
            .finish();
    };
    const auto first = play();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The count of 1 is the single file planted above, and the message names both full paths.
    EXPECT_NE(first.out.find("info: Moved the 1 cached files of an earlier version from " + earlier.string() +
                             " to " + (root / "xdg-cache" / "tiffinora").string() + "\n"),
              std::string::npos)
        << first.out;
    EXPECT_TRUE(std::filesystem::exists(root / "xdg-cache" / "tiffinora" / "promo.mp4"));
    // The old directory goes along with its file, so the second start finds nothing to move and
    // stays silent.
    EXPECT_FALSE(std::filesystem::exists(earlier));
    // Only the cached media move; the preferences stay with the data.
    EXPECT_TRUE(std::filesystem::exists(root / "xdg-data" / "tiffinora" / "prefs.sqlite3"));
    EXPECT_FALSE(std::filesystem::exists(root / "home" / ".cache")) << "XDG_CACHE_HOME was set";
    const auto second = play();
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out.find("Moved"), std::string::npos) << second.out;

    // The same move once more, now with --data-dir: the file goes from files to cache inside that
    // directory.
    std::filesystem::create_directories(std::filesystem::path(dataDir()) / "files");
    std::ofstream(std::filesystem::path(dataDir()) / "files" / "promo.mp4") << "earlier";
    ASSERT_EQ(run({"--headless", "--fast", "--script", script, "--data-dir", dataDir()}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir()) / "cache" / "promo.mp4"));
    // The earlier files have been moved by now, so this run only has to show that the directory
    // named by --cache-dir is created.
    const std::filesystem::path chosen = root / "chosen-cache";
    ASSERT_EQ(run({"--headless", "--fast", "--script", script, "--data-dir", dataDir(), "--cache-dir",
                   chosen.string()})
                  .exitCode,
              0);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
}

// --help (and so the manual page) says what the settings say.
TEST_F(CommandLineTest, HelpSaysWhatTheSettingsSay) {
    const auto outcome = run({"--help"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_NE(outcome.out.find("headless.frameSeconds"), std::string::npos) << outcome.out;
    // The frame length is a setting, so the help has to name the setting; a fixed rate in the text
    // would be wrong as soon as the setting changes.
    EXPECT_EQ(outcome.out.find("60 a second"), std::string::npos) << outcome.out;
    for (const char* named :
         {"Usage: tiffinora ", "$XDG_CACHE_HOME/tiffinora", "LANGUAGE", "user-dirs.dirs"}) {
        EXPECT_NE(outcome.out.find(named), std::string::npos) << named;
    }
}

TEST_F(CommandLineTest, ADebugRunSaysWhatAChildHeardAndSaw) {
    // Plays one box from the consent question to the finished view. The order matters: the sound
    // is switched off only near the end, so the earlier sounds are logged without the muted mark
    // and a click after it with the mark. The tap on the rate button comes after that and has to
    // lead to the parental gate, whose text says what a right answer opens.
    const std::string script = writeScript("box",
                                           "frames 2\n"
                                           "tap QVConsentPopUpPortrait/Button_Accept\n"
                                           "tap MainMenuPanel/PlayButton\n"
                                           "tap SelectionScene/Shapes/1\n"
                                           "tap ColorSelection/ColorGrid1/1\n"
                                           "tap BurgersGrid/Grid/1\n"
                                           "tap NextButton1\n"
                                           "wait 0.5\n"
                                           "tap NextButton2\n"
                                           "tap CornerMenu/MenuButton\n"
                                           "wait 0.5\n"
                                           "tap CornerMenu/SoundButton\n"
                                           "tap FinalButtons/RateButton\n"
                                           "frames 2\n");
    const auto outcome = run(
        {"--headless", "--fast", "--script", script, "--data-dir", dataDir(), "--set", "app.logLevel=debug"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    for (const char* line :
         {"debug: view MainMenu\n", "debug: view SelectionScene\n", "debug: view ColorSelectionScene\n",
          "debug: view ToppingsScene\n", "debug: view ToppingsScene: the second categories\n",
          "debug: view ToppingsScene: the finished box\n",
          "debug: view ParentalGate: The answer opens this game's page in the store.\n",
          "debug: sound sounds/pop volume 0.55\n", "debug: sound sounds/success volume 0.55\n",
          "debug: sound sounds/music_end volume 0.45 looping\n",
          // With the sound off each sound started says it is muted.
          "debug: sound sounds/click volume 0.55 muted\n"}) {
        // Each line is looked up on its own, so the test requires that all of them appear but not
        // in which order.
        EXPECT_NE(outcome.out.find(line), std::string::npos) << line;
    }
}

TEST_F(CommandLineTest, VersionIsTheBuildsProjectVersion) {
    const auto outcome = run({"--version"});
    EXPECT_EQ(outcome.exitCode, 0);
    // Compared as a whole and not searched, so the version line must be the only output and a
    // script can read it without filtering. The expected number is a macro and not a literal, so a
    // new version needs no edit here.
    EXPECT_EQ(outcome.out, std::string("tiffinora ") + TIFFINORA_EXPECTED_VERSION + "\n");
}

}  // namespace
}  // namespace tiffinora
