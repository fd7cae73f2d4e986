// Sections, in order (each begins with a "// --- name ---" line):
//   fixture   small scenes, a runtime over them
//   a run     its services, drivers, commits, the libraries it maps
//   scripts   taps, keys, fingers, quit, waits
//   settings  bad values before anything runs

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "app/default_settings.h"
#include "app/game_runtime.h"
#include "app/script_runner.h"
#include "platform/os/settings.h"
#include "platform/scene/scene.h"
#include "platform/standins/platform_standins.h"
#include "platform/storage/preferences_store.h"
#include "platform/ui/button.h"
#include "platform/ui/keyboard_focus.h"
#include "tests/support/killed_store.h"
#include "tests/support/mapped_library.h"
#include "tests/support/small_file_system.h"
#include "tests/support/temporary_directory.h"

namespace tiffinora {
namespace {

// Counts its frames into the preferences store and opens a panel when its button is tapped.

// --- fixture ---------------------------------------------------------------------------------

class FrameCounter : public engine::Cloneable<FrameCounter> {
  public:
    void onUpdate() override { platform().prefs->setInt("frames", platform().prefs->getInt("frames") + 1); }
    void openPanel() { scene().find("Root")->findChild("Panel")->setActive(true); }
    const engine::OperationTable& operations() const override {
        static const engine::OperationTable table =
            engine::OperationTable().add("openPanel", &FrameCounter::openPanel);
        return table;
    }
};

void buildSmallScene(engine::Scene& scene) {
    engine::SceneObject& root = scene.createObject("Root");
    FrameCounter& counter = root.addComponent<FrameCounter>();
    engine::SceneObject& button = scene.createObject("OpenButton", &root);
    button.addComponent<engine::Button>().onClick.push_back(
        engine::Binding{engine::Ref<engine::Behaviour>(counter), "openPanel", {}});
    scene.createObject("Panel", &root).setActive(false);
    scene.createObject("FarAway", &root).transform().setLocalPosition({300, 0, 0});
}

// The small scene with a second button below the first, the keyboard focus, and a count of
// the frames that had the back key.
class BackCounter : public engine::Cloneable<BackCounter> {
  public:
    void onUpdate() override {
        if (scene().backKeyDown()) {
            platform().prefs->setInt("backs", platform().prefs->getInt("backs") + 1);
        }
    }
};

void buildSceneWithFocus(engine::Scene& scene) {
    buildSmallScene(scene);
    engine::SceneObject& other = scene.createObject("OtherButton", scene.find("Root"));
    other.transform().setLocalPosition({0, -300, 0});
    other.addComponent<engine::Button>();
    scene.createObject("Focus").addComponent<engine::KeyboardFocus>();
    scene.find("Root")->addComponent<BackCounter>();
}

class RuntimeTest : public ::testing::Test {
  protected:
    std::unique_ptr<GameRuntime> make(std::vector<std::string> overrides = {},
                                      std::function<void(engine::Scene&)> build = buildSmallScene) {
        RuntimeOptions options;
        options.dataDirectory = directory.path();
        options.overrides = std::move(overrides);
        options.buildScene = std::move(build);
        return GameRuntime::create(std::move(options), errors);
    }
    int run(GameRuntime& runtime, const std::string& text) {
        std::string error;
        const auto script = parseScript(text, &error);
        EXPECT_TRUE(script) << error;
        return runScript(*script, runtime, errors);
    }
    engine::TemporaryDirectory directory;
    std::ostringstream errors;
};

// --- a run -----------------------------------------------------------------------------------

TEST_F(RuntimeTest, TheHeadlessRunSetsEveryServiceOfThePlatformItself) {
    auto runtime = make();
    ASSERT_TRUE(runtime) << errors.str();
    EXPECT_TRUE(engine::isComplete(runtime->scene().platform()));
    // A scene takes no platform with a gap, so nothing of this run is a stand-in.
}

TEST_F(RuntimeTest, AnUnknownDriverIsAnError) {
    RuntimeOptions options;
    options.driver = "console";
    options.dataDirectory = directory.path();
    EXPECT_EQ(GameRuntime::create(std::move(options), errors), nullptr);
    EXPECT_EQ(errors.str(), "tiffinora: no driver named 'console'\n");
}

TEST_F(RuntimeTest, EveryFrameThatWroteIsCommittedAtItsEnd) {
    auto runtime = make();
    ASSERT_TRUE(runtime) << errors.str();
    EXPECT_EQ(run(*runtime, "frames 5\n"), 0);
    // A second store on the same file sees what the first committed, without any save.
    std::string error;
    auto reader = engine::PreferencesStore::open(directory.path() / "prefs.sqlite3", runtime->log(), &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->getInt("frames"), 5);
}

// Writes a large value every frame: on a full disk its commit cannot fit in the log.
class LargeWriter : public engine::Cloneable<LargeWriter> {
  public:
    void onUpdate() override {
        const int frame = platform().prefs->getInt("frames") + 1;
        platform().prefs->setInt("frames", frame);
        platform().prefs->setString("large", std::string(64 * 1024, static_cast<char>('a' + frame % 26)));
    }
};

// Quitting with changes the disk had no room for says which and ends with a failure status.
TEST_F(RuntimeTest, QuittingWithChangesNotKeptFailsAndSaysWhich) {
    const std::filesystem::path small = directory.path() / "small";
    std::filesystem::create_directory(small);
    const int status = testing_support::runInChild([&] {
        if (!testing_support::mountSmallFileSystem(small, 512)) {
            return testing_support::kNoSmallFileSystem;
        }
        RuntimeOptions options;
        options.dataDirectory = small;
        options.buildScene = [](engine::Scene& scene) {
            scene.createObject("Root").addComponent<LargeWriter>();
        };
        std::ostringstream err;
        auto runtime = GameRuntime::create(std::move(options), err);
        if (!runtime || run(*runtime, "frames 1\n") != 0 || runtime->quit(0, err) != 0) {
            return 10;  // with room, everything is kept
        }
        runtime.reset();
        options = RuntimeOptions{};
        options.dataDirectory = small;
        options.buildScene = [](engine::Scene& scene) {
            scene.createObject("Root").addComponent<LargeWriter>();
        };
        runtime = GameRuntime::create(std::move(options), err);
        if (!runtime) {
            return 11;
        }
        testing_support::fillUp(small / "filler");
        run(*runtime, "frames 3\n");
        if (runtime->quit(0, err) != 1) {
            return 12;
        }
        const bool named = err.str().find("not kept: frames, large") != std::string::npos &&
                           err.str().find("prefs.sqlite3") != std::string::npos;
        return named ? 0 : 13;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
    if (WEXITSTATUS(status) == testing_support::kNoSmallFileSystem) {
        GTEST_SKIP() << "this system lets the tests mount no small file system";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The HTTP library and the mixer are loaded when first used: a headless run of the game's
// own first scene, which makes no request and plays through the recording server, maps
// neither. Checked in a freshly started copy of this program.
TEST_F(RuntimeTest, AHeadlessRunLoadsNeitherTheHttpLibraryNorTheMixer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto runtime = make({}, nullptr);
            const int status = runtime ? run(*runtime, "frames 3\n") : -1;
            std::fprintf(stderr, "status %d, http library: %d, mixer: %d\n", status,
                         testing_support::isLibraryMapped("libcurl.so.4"),
                         testing_support::isLibraryMapped("libSDL2_mixer-2.0.so.0"));
            std::fflush(stderr);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "status 0, http library: 0, mixer: 0");
}

TEST_F(RuntimeTest, AFrameThatWroteIsOnDiskWhenTheProcessIsKilledRightAfterIt) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::ostringstream ignored;
        RuntimeOptions options;
        options.dataDirectory = directory.path();
        options.buildScene = buildSmallScene;
        auto runtime = GameRuntime::create(std::move(options), ignored);
        for (int i = 0; runtime && i < 3; ++i) {
            runtime->stepFrame(engine::FrameInput{});
        }
        raise(SIGKILL);  // no destructor, no save: only what the frames committed
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    auto runtime = make();
    ASSERT_TRUE(runtime) << errors.str();
    EXPECT_EQ(runtime->scene().platform().prefs->getInt("frames"), 3);
}

// --- scripts ---------------------------------------------------------------------------------

TEST_F(RuntimeTest, TapAndExpectationsDriveTheScene) {
    auto runtime = make();
    ASSERT_TRUE(runtime);
    EXPECT_EQ(
        run(*runtime, "expect-inactive Root/Panel\ntap Root/OpenButton\nexpect-active Root/Panel\nquit\n"),
        0);
    EXPECT_EQ(run(*runtime, "expect-inactive Panel\n"), 1);
    EXPECT_NE(errors.str().find("script line 1 failed: expect-inactive Panel: 'Root/Panel' is active"),
              std::string::npos)
        << errors.str();
}

// A script's keys reach the scene's input stage as the window's do.
TEST_F(RuntimeTest, KeysMoveTheFocusAndPressThroughTheUiInput) {
    auto runtime = make({}, buildSceneWithFocus);
    ASSERT_TRUE(runtime) << errors.str();
    EXPECT_EQ(run(*runtime, "expect-focus Root/OpenButton\n"), 1);
    EXPECT_NE(errors.str().find("expect-focus Root/OpenButton: no button has the keyboard focus"),
              std::string::npos)
        << errors.str();
    EXPECT_EQ(run(*runtime,
                  "key Down\nexpect-focus Root/OpenButton\nkey Down\nexpect-focus Root/OtherButton\n"
                  "key Up\nkey Space\nexpect-active Root/Panel\nkey Escape\nkey Left\n"),
              0)
        << errors.str();
    EXPECT_EQ(runtime->scene().platform().prefs->getInt("backs"), 1);
    EXPECT_EQ(run(*runtime, "expect-focus OtherButton\n"), 1);
    EXPECT_NE(errors.str().find("expect-focus OtherButton: the keyboard focus is on 'Root/OpenButton'"),
              std::string::npos)
        << errors.str();
}

// A drag in parts: the press holds the finger down until release, and a button clicks only
// when the finger is lifted on it without having moved away.
TEST_F(RuntimeTest, PressMoveAndReleaseHoldTheFingerBetweenLines) {
    auto runtime = make();
    ASSERT_TRUE(runtime);
    EXPECT_EQ(run(*runtime,
                  "press Root/OpenButton\nframes 3\nexpect-inactive Root/Panel\nrelease\n"
                  "expect-active Root/Panel\n"),
              0)
        << errors.str();
    runtime->scene().find("Root")->findChild("Panel")->setActive(false);
    EXPECT_EQ(
        run(*runtime, "press Root/OpenButton\nmove Root/FarAway\nrelease\nexpect-inactive Root/Panel\n"), 0)
        << errors.str();

    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"release\n", "script line 1 failed: release: no finger is pressed"},
        {"move Root/FarAway\n", "script line 1 failed: move Root/FarAway: no finger is pressed"},
        {"press Root/OpenButton\npress Root/OpenButton\n",
         "script line 2 failed: press Root/OpenButton: a finger is pressed already; release it first"},
        {"press Root/OpenButton\nmove Nowhere\n",
         "script line 2 failed: move Nowhere: no active object matches 'Nowhere'"},
    };
    for (const Case& c : cases) {
        errors.str("");
        EXPECT_EQ(run(*runtime, c.script), 1) << c.script;
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
    }
}

TEST_F(RuntimeTest, QuitStopsTheScriptAndAFailedLineGivesStatusOne) {
    auto runtime = make();
    ASSERT_TRUE(runtime);
    EXPECT_EQ(run(*runtime, "quit\nexpect-active Nowhere\n"), 0);
    EXPECT_EQ(run(*runtime, "frames 1\ntap Nowhere\n"), 1);
    EXPECT_NE(errors.str().find("script line 2 failed: tap Nowhere: no active object matches 'Nowhere'"),
              std::string::npos)
        << errors.str();
}

// One frame step for the whole run: `wait` counts frames of the configured step, and game
// time moves by that step each frame.
TEST_F(RuntimeTest, WaitRunsFramesOfTheConfiguredStep) {
    auto runtime = make({"headless.frameSeconds=0.1"});
    ASSERT_TRUE(runtime) << errors.str();
    EXPECT_EQ(run(*runtime, "wait 1\n"), 0);
    EXPECT_EQ(runtime->scene().platform().prefs->getInt("frames"), 10);
    EXPECT_NEAR(runtime->scene().time().time, 1.0, 1e-9);
}

TEST_F(RuntimeTest, AWaitTooLongToRunIsAnErrorBeforeTheFirstFrame) {
    for (const char* seconds : {"35791395", "1e9", "1e300"}) {
        SCOPED_TRACE(seconds);
        auto runtime = make();
        ASSERT_TRUE(runtime) << errors.str();
        errors.str("");
        const std::string line = std::string("wait ") + seconds;
        EXPECT_EQ(run(*runtime, "frames 1\n" + line + "\n"), 1);
        EXPECT_NE(errors.str().find("script line 2 failed: " + line + ": "), std::string::npos)
            << errors.str();
        EXPECT_EQ(runtime->scene().platform().prefs->getInt("frames"), 0) << "nothing may run";
    }
}

// Every bad setting, of every kind and for every key, stops the run before it starts with a
// message naming the key, and leaves what was stored alone.

// --- settings --------------------------------------------------------------------------------

TEST_F(RuntimeTest, BadSettingsAreAnErrorBeforeAnythingRuns) {
    {
        auto runtime = make();
        ASSERT_TRUE(runtime) << errors.str();
        runtime->scene().platform().prefs->setString("2_Burger", "False");
    }
    struct Case {
        std::string key;
        std::string fileJson;  // the settings file's text, when the case is a file
        std::string override;  // else the --set value
        std::string message;   // what the error must say besides the key
    };
    std::vector<Case> cases = {
        {"no.such.key", "", "1", "unknown setting"},
        {"window.width", "", "-5", "a whole number from 1 to"},
        {"window.width", "", "0", "a whole number from 1 to"},
        {"window.height", "", "99999", "a whole number from 1 to"},
        {"window.width", "", "99999999999999999999", "takes an integer"},
        {"window.width", "", "1.5", "takes an integer"},
        {"window.vsync", "", "yes", "takes true or false"},
        {"game.navigationMode", "", "objects", "expected \"Templates\" or \"Objects\""},
        {"hub.androidTarget", "", "bogus", "expected \"GooglePlay\" or \"Amazon\""},
        {"hub.orientation", "", "sideways", "expected \"portrait\" or \"landscape\""},
        {"hub.ironSource.bannerPosition", "", "middle", "expected \"bottom\" or \"top\""},
        {"hub.baseUrl", "", "file:///etc/passwd", "an http:// or https:// address"},
        {"hub.privacyPolicy.publisher3.address", "", "javascript:alert(1)", "an http:// or https:// address"},
        {"hub.baseUrl", "", "http://", "an http:// or https:// address"},
        {"hub.baseUrl", "", "https:///GSrvrsControl/", "an http:// or https:// address"},
        {"hub.baseUrl", "", "http://:8765/GSrvrsControl/", "an http:// or https:// address"},
        {"hub.baseUrl", "", "http://host:port/", "an http:// or https:// address"},
        {"hub.baseUrl", "", "http://user@host/", "an http:// or https:// address"},
        {"hub.baseUrl", "", "http://a b/", "an http:// or https:// address"},
        {"hub.gameBundle", "", "", "a package identifier"},
        {"hub.gameBundle", "", "a b&c", "a package identifier"},
        {"hub.gameBundle", "", "com.example/game", "a package identifier"},
        {"ads.sandbox.maxRetrySeconds", "", "1", "a number of at least \"ads.sandbox.retrySeconds\""},
        {"ads.sandbox.user", "", "bogus", "complete, skip, close or fail"},
        {"ads.sandbox.ironSource.rewarded", "", "ready:-1", "ready:SECONDS, fail:SECONDS or never"},
        {"ads.sandbox.ombrixAds.interstitial", "", "fail:", "ready:SECONDS, fail:SECONDS or never"},
        {"ads.sandbox.adSeconds", "", "-1", "a number of at least 0"},
        {"ads.sandbox.retrySeconds", "", "0", "a number above 0"},
        {"ads.sandbox.maxRetrySeconds", "", "-3", "a number above 0"},
        {"http.connectSeconds", "", "0", "a whole number from 1 to 600"},
        {"http.stallSeconds", "", "1", "a whole number from 2 to 3600"},
        {"http.stallBytesPerSecond", "", "100000", "a whole number from 1 to 65536"},
        {"window.renderer", "", "gpu", "expected \"auto\", \"software\" or \"accelerated\""},
        {"game.parentalGate", "", "maybe", "expected \"on\" or \"off\""},
        {"app.logLevel", "", "verbose", "expected \"debug\", \"info\", \"warning\" or \"error\""},
        {"headless.frameSeconds", "", "0", "a number above 0 and at most 1"},
        {"headless.frameSeconds", "", "-0.1", "a number above 0 and at most 1"},
        {"headless.frameSeconds", "", "1e300", "a number above 0 and at most 1"},
        {"headless.frameSeconds", "", "1e400", "takes a number"},
        {"diagnostics.onScreenEntries", "", "0", "a whole number from 1 to 100000"},
        {"diagnostics.onScreenEntries", "", "100001", "a whole number from 1 to 100000"},
        {"window.width", "{\"window\": {\"width\": 1e400}}", "", "does not parse"},
        {"hub.domain", "{\"hub\": {\"domain\": \"\xff\"}}", "", "does not parse"},
    };
    // Every key refuses a value of another type in a file and text that is not UTF-8.
    const auto settings = engine::Settings::load(defaultSettingsJson(), std::nullopt, {}, nullptr);
    ASSERT_TRUE(settings);
    for (const std::string& key : settings->keys()) {
        const engine::Settings::Value& value = *settings->find(key);
        const bool isText = std::holds_alternative<std::string>(value);
        std::string json = "[1]";
        if (!isText) {
            json = "\"1\"";
        }
        cases.push_back({key, "{\"" + key + "\": " + json + "}", "", "takes "});
        cases.push_back({key, "", "\xff", "is not UTF-8 text"});
        cases.push_back({key, "", "a\xc3", "is not UTF-8 text"});
    }

    const std::filesystem::path file = directory.path() / "settings.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " " + (c.fileJson.empty() ? c.override : c.fileJson));
        errors.str("");
        RuntimeOptions options;
        options.dataDirectory = directory.path();
        options.buildScene = buildSmallScene;
        if (!c.fileJson.empty()) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << c.fileJson;
            options.settingsFile = file;
        } else {
            options.overrides = {c.key + "=" + c.override};
        }
        EXPECT_EQ(GameRuntime::create(std::move(options), errors), nullptr);
        // A file that does not parse is named itself: no key can be.
        const std::string named = c.message == "does not parse" ? file.string() : c.key;
        EXPECT_NE(errors.str().find(named), std::string::npos) << errors.str();
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
    }

    auto runtime = make();
    ASSERT_TRUE(runtime) << errors.str();
    EXPECT_EQ(runtime->scene().platform().prefs->getString("2_Burger"), "False");
}

}  // namespace
}  // namespace tiffinora
