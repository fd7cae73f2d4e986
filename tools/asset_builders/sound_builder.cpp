// Writes one of the game's sounds as a WAV file: tiffinora_sound_builder NAME OUTPUT.wav
// Every sound is synthesised here from oscillators and envelopes, so the project ships no
// recorded audio and the files are the same on every build.

#include <cstdio>
#include <exception>
#include <string>

#include "tools/asset_builders/sound_recipes.h"
#include "tools/asset_builders/wav_writer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s NAME OUTPUT.wav\n", argv[0]);
        return 2;
    }
    const std::string name = argv[1];
    try {
        const std::optional<tiffinora::Track> track = tiffinora::makeSound(name);
        if (!track) {
            std::string known;
            for (const std::string_view sound : tiffinora::soundNames()) {
                known += " " + std::string(sound);
            }
            std::fprintf(stderr, "unknown sound '%s'; known:%s\n", name.c_str(), known.c_str());
            return 2;
        }
        std::string error;
        if (!tiffinora::writeWav(argv[2], track->samples(), tiffinora::kSampleRate, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "sound '%s': %s\n", name.c_str(), failure.what());
        return 1;
    }
    return 0;
}
