#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "app/game_runtime.h"
#include "app/script_runner.h"
#include "platform/scene/scene.h"
#include "platform/storage/preferences_store.h"
#include "platform/ui/button.h"
#include "tests/support/temporary_directory.h"

namespace tiffinora {
namespace {

// Counts its frames into the preferences store and opens a panel when its button is tapped.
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
}

class RuntimeTest : public ::testing::Test {
  protected:
    std::unique_ptr<GameRuntime> make(std::vector<std::string> overrides = {}) {
        RuntimeOptions options;
        options.dataDirectory = directory.path();
        options.overrides = std::move(overrides);
        options.buildScene = buildSmallScene;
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

TEST_F(RuntimeTest, BadSettingsAreAnErrorBeforeAnythingRuns) {
    EXPECT_EQ(make({"no.such.key=1"}), nullptr);
    EXPECT_NE(errors.str().find("no.such.key"), std::string::npos) << errors.str();
}

}  // namespace
}  // namespace tiffinora
