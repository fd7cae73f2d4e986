#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/os/console_log.h"
#include "platform/scene/scene.h"

namespace engine::testing {

// A scene with a capturing console and nothing else; steps fixed 1/60 s frames.
class SceneFixture : public ::testing::Test {
  protected:
    SceneFixture() {
        log.setCapture(true);
        Platform platform;
        platform.log = &log;
        scene = std::make_unique<Scene>(platform);
    }

    void step(int frames = 1, FrameInput input = {}) {
        for (int i = 0; i < frames; ++i) {
            scene->step(input);
        }
    }
    void stepSeconds(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }

    ConsoleLog log;
    std::unique_ptr<Scene> scene;
};

}  // namespace engine::testing
