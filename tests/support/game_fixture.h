#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/os/console_log.h"
#include "platform/os/local_clock.h"
#include "platform/platform.h"
#include "platform/scene/frame_input.h"
#include "platform/standins/platform_standins.h"
#include "platform/storage/preferences_store.h"
#include "tests/support/fake_clock.h"

namespace engine {
class Scene;
}  // namespace engine

namespace tiffinora::testing {

// A scene as the app runs it, with test doubles: an in-memory preferences store that every
// frame ends by committing (as the app's does), a clock the test moves by hand and a
// capturing console. restart() begins a new run on the same store and clock, as relaunching
// the game on the same device does.
// Inside namespace tiffinora, `testing::` names this namespace; write `::testing::` for
// GoogleTest's own.
class GameFixture : public ::testing::Test {
  protected:
    static constexpr engine::LocalDateTime kStart{2024, 3, 1, 9, 30, 0};

    GameFixture();
    ~GameFixture() override;

    // The platform table of this fixture's doubles.
    engine::Platform platform() {
        engine::Platform table;
        table.log = &log;
        table.prefs = prefs.get();
        table.clock = &clock;
        return table;
    }

    // Ends the current run (the scene and everything in it goes) and makes a fresh scene.
    void restart();

    void step(int frames = 1, engine::FrameInput input = {});
    void pressBack() {
        engine::FrameInput input;
        input.backKeyDown = true;
        step(1, input);
    }

    engine::ConsoleLog log;
    std::unique_ptr<engine::PreferencesStore> prefs;
    engine::FakeClock clock;
    // Before the scenes, which point into it.
    engine::PlatformStandIns standIns;
    std::unique_ptr<engine::Scene> scene;

  private:
    std::unique_ptr<engine::Scene> makeScene();
};

}  // namespace tiffinora::testing
