#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/desktop/mixer_audio_server.h"
#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "tests/support/mapped_library.h"
#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

std::string le32(std::uint32_t value) {
    return {static_cast<char>(value & 0xff), static_cast<char>(value >> 8 & 0xff),
            static_cast<char>(value >> 16 & 0xff), static_cast<char>(value >> 24 & 0xff)};
}

// A mono 8-bit PCM file of `samples` samples at 8000 Hz.
std::string wav(std::uint32_t samples) {
    const std::string format =
        std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(8000) + std::string("\x01\x00\x08\x00", 4);
    const std::string chunks =
        "fmt " + le32(16) + format + "data" + le32(samples) + std::string(samples, '\x80');
    return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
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
        unsetenv("ALSA_CONFIG_PATH");
    }
    TemporaryDirectory assets;
    ConsoleLog log;
    ResourceStore store{assets.path(), &log};

    void writeSound(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(assets.path() / "sounds");
        std::ofstream(assets.path() / "sounds" / (name + ".wav"), std::ios::binary) << bytes;
    }
};

// ALSA with an empty configuration lists no device and opens none, whatever the machine has:
// a machine without a sound card.
// Each test runs in a process of its own, so whether the mixer is mapped is this test's doing.
TEST_F(MixerAudioServerTest, WithoutADeviceTheMixerIsNeverLoaded) {
    const std::filesystem::path config = assets.path() / "asound.conf";
    std::ofstream(config) << "\n";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    {
        MixerAudioServer audio(store, log);
        EXPECT_FALSE(audio.hasDevice());
        EXPECT_TRUE(warnedSilent(log));
        EXPECT_FALSE(testing_support::isLibraryMapped("libSDL2_mixer-2.0.so.0"));
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// SDL's disk driver lists its one device, which cannot open where its file cannot be written.
TEST_F(MixerAudioServerTest, ADeviceThatDoesNotOpenLeavesTheGameSilent) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (assets.path() / "missing" / "out.raw").c_str(), 1);
    {
        MixerAudioServer audio(store, log);
        EXPECT_FALSE(audio.hasDevice());
        EXPECT_TRUE(warnedSilent(log));
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(MixerAudioServerTest, WithADeviceTheMixerPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        MixerAudioServer audio(store, log);
        EXPECT_TRUE(audio.hasDevice());
        EXPECT_FALSE(warnedSilent(log));
        EXPECT_TRUE(testing_support::isLibraryMapped("libSDL2_mixer-2.0.so.0"));
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// A clip's length comes from its header when it is named; its samples are read when it first
// plays, and a file that cannot be read is said once and plays nothing.
TEST_F(MixerAudioServerTest, ClipsAreReadWhenTheyFirstPlay) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    writeSound("beep", wav(4000));
    writeSound("broken", "RIFF and nothing a mixer can read");
    MixerAudioServer audio(store, log);
    ASSERT_TRUE(audio.hasDevice());
    const AudioClipHandle beep = audio.clip("sounds/beep");
    const AudioClipHandle broken = audio.clip("sounds/broken");
    ASSERT_TRUE(beep && broken);
    EXPECT_DOUBLE_EQ(beep->seconds, 0.5);
    EXPECT_EQ(log.count("Cannot read sound"), 0u);

    const VoiceId voice = audio.play(*beep, true, false);
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(audio.isPlaying(voice));
    EXPECT_EQ(audio.play(*broken, false, false), 0u);
    EXPECT_EQ(audio.play(*broken, false, false), 0u);
    EXPECT_EQ(log.count("Cannot read sound 'sounds/broken'"), 1u);
    EXPECT_EQ(audio.clip("sounds/missing"), nullptr);
    EXPECT_TRUE(log.contains("Missing sound 'sounds/missing'"));
}

}  // namespace
}  // namespace engine
