#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/desktop/mixer_audio_server.h"
#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

// Each test runs in a process of its own, so whether the mixer is mapped is this test's doing.
bool mixerMapped() {
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

bool warnedSilent(const ConsoleLog& log) {
    for (const LogEntry& entry : log.entries()) {
        if (entry.level == LogLevel::Warning && entry.text.starts_with("No audio output (") &&
            entry.text.ends_with("); the game plays silent")) {
            return true;
        }
    }
    return false;
}

class MixerAudioServerTest : public testing::Test {
  protected:
    void SetUp() override { log.setCapture(true); }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    TemporaryDirectory assets;
    ConsoleLog log;
    ResourceStore store{assets.path(), &log};
};

// SDL's disk driver starts, but its device cannot open where its file cannot be written: a
// machine with a sound system and no device.
TEST_F(MixerAudioServerTest, WithoutADeviceTheMixerIsNeverLoaded) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (assets.path() / "missing" / "out.raw").c_str(), 1);
    {
        MixerAudioServer audio(store, &log);
        EXPECT_FALSE(audio.hasDevice());
        EXPECT_TRUE(warnedSilent(log));
        EXPECT_FALSE(mixerMapped());
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(MixerAudioServerTest, WithADeviceTheMixerPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        MixerAudioServer audio(store, &log);
        EXPECT_TRUE(audio.hasDevice());
        EXPECT_FALSE(warnedSilent(log));
        EXPECT_TRUE(mixerMapped());
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace engine
