#pragma once

#include <span>
#include <string>

namespace tiffinora {

// Writes mono samples in -1 ... 1 as a 16-bit PCM WAV file. Returns false, with the reason
// in `error`, when the file cannot be written.
bool writeWav(const std::string& path, std::span<const float> samples, int sampleRate, std::string& error);

}  // namespace tiffinora
