/*
 * Works out a WAV file's playing time by dividing the size of its "data" chunk by the byte rate in
 * its "fmt " chunk. After the 12 byte RIFF header it walks from chunk to chunk, seeking past what
 * it does not need.
 */
#include "platform/media/wav_header.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Built byte by byte, so the host's byte order does not matter: 44 AC 00 00 in hex gives 44100.
std::uint32_t littleEndian32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

// A damaged file could chain chunk headers without end; real ones have a handful.
constexpr int kMostChunks = 64;

}  // namespace

std::optional<double> wavSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    std::uint32_t byteRate = 0;
    for (int chunk = 0; chunk < kMostChunks; ++chunk) {
        std::array<unsigned char, 8> header{};
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
            return std::nullopt;
        }
        const std::uint32_t size = littleEndian32(header.data() + 4);
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> format{};
            if (size < format.size() || !in.read(reinterpret_cast<char*>(format.data()), format.size())) {
                return std::nullopt;
            }
            byteRate = littleEndian32(format.data() + 8);
            // The chunk may be longer than the 16 bytes read: a size of 19 skips 3 more and 1 of
            // padding.
            in.seekg(static_cast<std::streamoff>(size - format.size() + (size & 1)), std::ios::cur);
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            // Also covers a "data" chunk that comes before any "fmt " chunk.
            if (byteRate == 0) {
                return std::nullopt;
            }
            // 176400 bytes at 88200 bytes a second give 2.0.
            return static_cast<double>(size) / byteRate;
        } else {
            // Chunks are padded to an even size.
            in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
        }
        if (!in) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace engine
