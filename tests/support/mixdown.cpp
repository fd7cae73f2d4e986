/*
 * Decodes WAV clips and sums recorded voices into one list of doubles, so a test can check
 * loudness without a sound device. mixdown() gets a clip's path from the store, reads it through
 * readMonoPcm16() and adds it at the voice's offset and volume. The sum stays in 16-bit units and
 * is not clamped, which is what lets clippedSamples() count the overshoot afterwards.
 */
#include "tests/support/mixdown.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "platform/media/resource_store.h"

namespace engine::testing {

namespace {
constexpr double kSampleRate = 44100;
constexpr double kFullScale = 32767;

std::uint32_t read32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}
}  // namespace

std::optional<std::vector<std::int16_t>> readMonoPcm16(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0) {
        return std::nullopt;
    }
    bool mono16 = false;
    for (int chunk = 0; chunk < 64; ++chunk) {
        std::array<unsigned char, 8> header{};
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
            return std::nullopt;
        }
        const std::uint32_t size = read32(header.data() + 4);
        // RIFF pads an odd-sized chunk to an even length: a size of 5 takes 6 bytes from the
        // stream, or the next header would be read one byte early.
        std::vector<unsigned char> body(size + (size & 1));
        if (!in.read(reinterpret_cast<char*>(body.data()), static_cast<std::streamsize>(body.size()))) {
            return std::nullopt;
        }
        if (std::memcmp(header.data(), "fmt ", 4) == 0 && size >= 16) {
            // Offsets 0, 2 and 14 hold the format tag (1 is PCM), the channel count and the bits
            // per sample; the 16-byte minimum keeps these reads inside the body.
            mono16 = body[0] == 1 && body[2] == 1 && body[14] == 16;
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            // Still false when no fitting fmt chunk came before the data.
            if (!mono16) {
                return std::nullopt;
            }
            std::vector<std::int16_t> samples(size / 2);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                samples[i] = static_cast<std::int16_t>(body[2 * i] | body[2 * i + 1] << 8);
            }
            return samples;
        }
    }
    return std::nullopt;
}

std::vector<double> mixdown(const std::deque<RecordingAudioServer::Voice>& voices, const ResourceStore& store,
                            double from, double seconds) {
    std::vector<double> mix(static_cast<std::size_t>(seconds * kSampleRate), 0.0);
    std::map<std::string, std::vector<std::int16_t>> clips;
    for (const RecordingAudioServer::Voice& voice : voices) {
        if (voice.muted) {
            continue;
        }
        auto found = clips.find(voice.clip);
        if (found == clips.end()) {
            const auto file = store.soundPath(voice.clip);
            const auto samples = file ? readMonoPcm16(*file) : std::nullopt;
            EXPECT_TRUE(samples) << "cannot read the samples of " << voice.clip;
            // A failed read is kept as an empty clip, so it is reported once per name in a call.
            // The check below then skips its voices, which also keeps the loop's modulo from
            // dividing by zero.
            found = clips.emplace(voice.clip, samples.value_or(std::vector<std::int16_t>{})).first;
        }
        const std::vector<std::int16_t>& samples = found->second;
        if (samples.empty()) {
            continue;
        }
        // With `from` at 1.0, a voice started at 1.5 s gets start 22050 and is silent before that
        // index; one started at 0.5 s gets -22050 and enters half a second into its clip.
        const auto start = static_cast<long long>(std::llround((voice.startSeconds - from) * kSampleRate));
        for (std::size_t i = 0; i < mix.size(); ++i) {
            long long at = static_cast<long long>(i) - start;
            if (at < 0) {
                continue;
            }
            if (voice.loop) {
                at %= static_cast<long long>(samples.size());
            } else if (at >= static_cast<long long>(samples.size())) {
                break;
            }
            mix[i] += samples[static_cast<std::size_t>(at)] * static_cast<double>(voice.volume);
        }
    }
    return mix;
}

std::size_t clippedSamples(const std::vector<double>& mix) {
    std::size_t clipped = 0;
    for (const double sample : mix) {
        clipped += std::abs(sample) > kFullScale ? 1 : 0;
    }
    return clipped;
}

}  // namespace engine::testing
