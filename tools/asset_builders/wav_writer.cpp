/*
 * Builds the complete WAV file in memory, a 44 byte header followed by the samples as 16-bit
 * integers, and then puts it on disk in one write. The small put helpers append to the same
 * buffer, so the order of the calls is the layout of the file. The data goes to a temporary name
 * first and takes the target's name only after the stream has been closed.
 */
#include "tools/asset_builders/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace tiffinora {

namespace {

// WAV is little-endian whatever the host is, so every field is written byte by byte.
void putU16(std::vector<char>& out, std::uint16_t value) {
    // Low byte first: 44100 is 0xAC44 and is stored as 44 AC.
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

void putU32(std::vector<char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xff));
    }
}

void putTag(std::vector<char>& out, const char (&tag)[5]) {
    // The array type accepts only four-character literals; their terminating zero is not copied.
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool writeWav(const std::string& path, std::span<const float> samples, int sampleRate, std::string& error) {
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bitsPerSample = 16;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));

    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    // The size counts what follows this field: the 44 byte header less its first 8 bytes, plus the
    // data.
    putU32(bytes, 36 + dataBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    putU32(bytes, 16);
    putU16(bytes, 1);  // PCM
    putU16(bytes, channels);
    putU32(bytes, static_cast<std::uint32_t>(sampleRate));
    putU32(bytes, static_cast<std::uint32_t>(sampleRate) * channels * bitsPerSample / 8);
    putU16(bytes, channels * bitsPerSample / 8);
    putU16(bytes, bitsPerSample);
    putTag(bytes, "data");
    putU32(bytes, dataBytes);
    for (const float sample : samples) {
        // Without the limit, a sample of 1.5 would scale to about 49151, which does not fit into
        // 16 bits.
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        putU16(bytes, static_cast<std::uint16_t>(value));
    }

    // Written beside the target and renamed, so an interrupted build never leaves half a file.
    const std::string temporary = path + ".partial";
    {
        // The inner scope closes the file before it is renamed.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            error = "cannot open " + temporary;
            return false;
        }
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            error = "cannot write " + temporary;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temporary + " to " + path;
        return false;
    }
    return true;
}

}  // namespace tiffinora
