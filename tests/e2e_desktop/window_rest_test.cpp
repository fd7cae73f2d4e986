#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_runtime.h"
#include "platform/scene/scene.h"
#include "platform/standins/platform_standins.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/test_display.h"

namespace tiffinora {
namespace {

// Waits 0.4 s of game time once started, then notes the real time it resumed at.
class Timer : public engine::Cloneable<Timer> {
  public:
    double resumedAt = -1;
    void onStart() override { startRoutine(ring()); }
    engine::Routine ring() {
        co_await engine::wait::seconds(0.4);
        resumedAt = scene().time().realTime;
    }
};

// Moves something every frame.
class Spinner : public engine::Cloneable<Spinner> {
  public:
    void onUpdate() override { object().transform().setLocalPosition({1, 0, 0}); }
};

// The game's window loop on a small scene, in this process, under a test display.
class WindowRestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string whyNot;
        display = testing_support::TestDisplay::acquire(&whyNot);
        if (!display) {
            GTEST_SKIP() << whyNot;
        }
    }
    void TearDown() override {
        runtime.reset();
        display.reset();
    }
    // Opens the window on a scene of one timer, and a spinner when `spinning`.
    void open(bool spinning) {
        RuntimeOptions options;
        options.driver = "desktop";
        options.dataDirectory = directory.path();
        options.buildScene = [spinning](engine::Scene& scene) {
            engine::SceneObject& root = scene.createObject("Root");
            root.addComponent<Timer>();
            if (spinning) {
                root.addComponent<Spinner>();
            }
        };
        runtime = GameRuntime::create(std::move(options), errors);
        if (!runtime) {
            GTEST_SKIP() << "no window here: " << errors.str();
        }
    }
    std::uint64_t frames() { return runtime->scene().time().frameCount; }
    double timerRangAt() { return runtime->scene().findObjectOfType<Timer>()->resumedAt; }

    std::unique_ptr<testing_support::TestDisplay> display;
    engine::TemporaryDirectory directory;
    std::ostringstream errors;
    std::unique_ptr<GameRuntime> runtime;
};

TEST_F(WindowRestTest, TheWindowRunSetsEveryServiceOfThePlatformItself) {
    open(false);
    EXPECT_TRUE(engine::isComplete(runtime->scene().platform()));
    // A scene takes no platform with a gap, so nothing of this run is a stand-in.
}

TEST_F(WindowRestTest, AScreenWhereNothingMovesRestsAndWakesForItsTimerOnTime) {
    open(false);
    runtime->waitSeconds(1.0);
    EXPECT_NEAR(timerRangAt(), 0.4, 0.05) << "the rest ended when the timer was due";
    // The first frame and its settling frame, the timer's frame and its settling one.
    EXPECT_LE(frames(), 6u);
    runtime->stepFrame({});
    EXPECT_NEAR(runtime->scene().time().realTime, 1.0, 0.1) << "the time rested counts in full";
}

TEST_F(WindowRestTest, AScreenThatMovesKeepsDrawingAtTheDisplaysRateAtMost) {
    open(true);
    runtime->waitSeconds(1.0);
    EXPECT_NEAR(timerRangAt(), 0.4, 0.05);
    EXPECT_GE(frames(), 20u) << "frames follow each other while something moves";
    EXPECT_LE(frames(), 250u) << "capped at the display's rate, not run back to back";
}

}  // namespace
}  // namespace tiffinora
