#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/os/console_log.h"
#include "platform/scene/scene.h"
#include "platform/standins/platform_standins.h"

namespace engine::testing {

// A scene with a capturing console and nothing else; steps fixed 1/60 s frames.
class SceneFixture : public ::testing::Test {
  protected:
    SceneFixture() {
        log.setCapture(true);
        Platform platform;
        platform.log = &log;
        scene = std::make_unique<Scene>(standIns.completed(platform));
    }

    void step(int frames = 1, FrameInput input = {}) {
        for (int i = 0; i < frames; ++i) {
            scene->step(input);
        }
    }
    void stepSeconds(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }

    ConsoleLog log;
    // Before the scenes, which point into it.
    PlatformStandIns standIns;
    std::unique_ptr<Scene> scene;
};

}  // namespace engine::testing
