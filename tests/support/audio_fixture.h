#pragma once

#include <memory>

#include "platform/headless/recording_audio_server.h"
#include "tests/support/scene_fixture.h"

namespace engine::testing {

// A scene with a capturing console and an audio server that records every voice.
class AudioFixture : public SceneFixture {
  protected:
    AudioFixture() { restart(); }
    // The scene's sources stop their voices as it goes, so it goes before the server.
    ~AudioFixture() override { scene.reset(); }

    // A fresh scene on the same server (whose record of voices goes on).
    void restart() {
        Platform platform;
        platform.log = &log;
        platform.audio = &audio;
        scene.reset();
        scene = std::make_unique<Scene>(standIns.completed(platform));
    }

    RecordingAudioServer audio{nullptr, &log};
};

}  // namespace engine::testing
