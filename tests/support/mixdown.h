#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/headless/recording_audio_server.h"

namespace engine {
class ResourceStore;
}

namespace engine::testing {

// The samples of a 16-bit mono PCM WAV file (the store's sounds); empty when it is not one.
std::optional<std::vector<std::int16_t>> readMonoPcm16(const std::filesystem::path& file);

// What the voices sum to, as a mixer sums its channels (each sample times its voice's volume),
// over `seconds` from `from` on the recording server's clock, at the sounds' 44.1 kHz. Muted
// voices add nothing; looping ones repeat; a clip the store cannot read fails the test.
std::vector<double> mixdown(const std::deque<RecordingAudioServer::Voice>& voices, const ResourceStore& store,
                            double from, double seconds);

// The samples of `mix` beyond 16-bit full scale: what an output would clip.
std::size_t clippedSamples(const std::vector<double>& mix);

}  // namespace engine::testing
