#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// The playing time of a RIFF/WAVE file, read from its header chunks alone (the "fmt " chunk's
// byte rate and the "data" chunk's size), without reading the samples. Empty when the file
// is not a WAV file or its header is damaged.
std::optional<double> wavSeconds(const std::filesystem::path& file);

}  // namespace engine
