// Writes the game's sounds as WAV files, every one of the recipes' table (sound_recipes.cpp,
// the one list of the game's sounds) or one by name:
//   tiffinora_sound_builder --all FOLDER     FOLDER/<name>.wav for every sound
//   tiffinora_sound_builder NAME OUTPUT.wav  one sound
// Every sound is synthesised here from oscillators and envelopes, so the project ships no
// recorded audio and the files are the same on every build.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/asset_builders/sound_recipes.h"
#include "tools/asset_builders/wav_writer.h"

namespace {

// Writes the sound `name` to `output` and returns 0; prints why not and returns 2 for a name
// the recipes do not know, 1 when it cannot be written.
int build(std::string_view name, const std::string& output) {
    try {
        const std::optional<tiffinora::Track> track = tiffinora::makeSound(name);
        if (!track) {
            std::string known;
            for (const std::string_view sound : tiffinora::soundNames()) {
                known += " " + std::string(sound);
            }
            std::fprintf(stderr, "unknown sound '%.*s'; known:%s\n", static_cast<int>(name.size()),
                         name.data(), known.c_str());
            return 2;
        }
        std::string error;
        if (!tiffinora::writeWav(output, track->samples(), tiffinora::kSampleRate, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "sound '%.*s': %s\n", static_cast<int>(name.size()), name.data(),
                     failure.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s --all FOLDER | %s NAME OUTPUT.wav\n", argv[0], argv[0]);
        return 2;
    }
    if (std::string_view(argv[1]) != "--all") {
        return build(argv[1], argv[2]);
    }
    const std::filesystem::path folder = argv[2];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (const std::string_view name : tiffinora::soundNames()) {
        if (const int status = build(name, (folder / (std::string(name) + ".wav")).string()); status != 0) {
            return status;
        }
    }
    return 0;
}
