/*
 * Turns a 32-bit SDL surface into a QOI byte string, row by row from the top. The surface is
 * checked and locked first, then scanned for transparency, because the channel count stands in the
 * header ahead of the pixel data. Each pixel then joins a run or becomes the shortest chunk that
 * fits, judged against the previous pixel and a 64-entry table of colours, both of which a decoder
 * rebuilds in step. An end marker closes the stream.
 */
#include "tools/asset_builders/qoi_writer.h"

#include <SDL.h>

#include <array>
#include <cstdint>

namespace assets {

namespace {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

int hashOf(const Pixel& p) {
    // A decoder computes the same slot, so the factors are part of the format. Opaque black gives
    // 255 * 11 = 2805, and 2805 % 64 = 53.
    return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64;
}

void putBigEndian32(std::string* out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out->push_back(static_cast<char>((value >> shift) & 0xff));
    }
}

Pixel pixelAt(const SDL_Surface& picture, int x, int y, bool withAlpha) {
    // The pitch counts bytes and may include padding, so the row offset is applied before the cast
    // to 32-bit pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(picture.pixels) + static_cast<std::size_t>(y) * picture.pitch);
    const std::uint32_t value = row[x];
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value),
            withAlpha ? static_cast<std::uint8_t>(value >> 24) : std::uint8_t{255}};
}

}  // namespace

std::string encodeQoi(SDL_Surface& picture) {
    const Uint32 format = picture.format->format;
    // The format is tested before locking, so a refused surface needs no unlock.
    if ((format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) ||
        SDL_LockSurface(&picture) != 0) {
        return {};
    }
    bool withAlpha = false;
    for (int y = 0; y < picture.h && format == SDL_PIXELFORMAT_ARGB8888 && !withAlpha; ++y) {
        for (int x = 0; x < picture.w && !withAlpha; ++x) {
            withAlpha = pixelAt(picture, x, y, true).a != 255;
        }
    }
    std::string out = "qoif";
    putBigEndian32(&out, static_cast<std::uint32_t>(picture.w));
    putBigEndian32(&out, static_cast<std::uint32_t>(picture.h));
    out.push_back(static_cast<char>(withAlpha ? 4 : 3));
    out.push_back(0);  // sRGB with linear alpha
    std::array<Pixel, 64> seen{};
    Pixel previous{0, 0, 0, 255};
    int run = 0;
    const auto endRun = [&] {
        if (run > 0) {
            // The length is stored less one in six bits. Runs stop at 62 (0xfd), as 63 and 64
            // would give 0xfe and 0xff, the tags of the full-colour chunks below.
            out.push_back(static_cast<char>(0xc0 | (run - 1)));
            run = 0;
        }
    };
    for (int y = 0; y < picture.h; ++y) {
        for (int x = 0; x < picture.w; ++x) {
            const Pixel pixel = pixelAt(picture, x, y, withAlpha);
            if (pixel == previous) {
                if (++run == 62) {
                    endRun();
                }
                continue;
            }
            endRun();
            const int hash = hashOf(pixel);
            if (seen[static_cast<std::size_t>(hash)] == pixel) {
                out.push_back(static_cast<char>(hash));
            } else {
                seen[static_cast<std::size_t>(hash)] = pixel;
                // Differences wrap modulo 256: going from 255 to 0 is -255, which becomes 1 and
                // still fits the one-byte chunk.
                const int dr = static_cast<std::int8_t>(pixel.r - previous.r);
                const int dg = static_cast<std::int8_t>(pixel.g - previous.g);
                const int db = static_cast<std::int8_t>(pixel.b - previous.b);
                const int drg = dr - dg;
                const int dbg = db - dg;
                if (pixel.a != previous.a) {
                    out += {static_cast<char>(0xff), static_cast<char>(pixel.r), static_cast<char>(pixel.g),
                            static_cast<char>(pixel.b), static_cast<char>(pixel.a)};
                } else if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
                    out.push_back(static_cast<char>(0x40 | ((dr + 2) << 4) | ((dg + 2) << 2) | (db + 2)));
                } else if (dg >= -32 && dg <= 31 && drg >= -8 && drg <= 7 && dbg >= -8 && dbg <= 7) {
                    // Red and blue are stored relative to green. Differences of 10, 8 and 5 give
                    // drg 2 and dbg -3, so the bytes are 0xa8 and 0xa5.
                    out.push_back(static_cast<char>(0x80 | (dg + 32)));
                    out.push_back(static_cast<char>(((drg + 8) << 4) | (dbg + 8)));
                } else {
                    out += {static_cast<char>(0xfe), static_cast<char>(pixel.r), static_cast<char>(pixel.g),
                            static_cast<char>(pixel.b)};
                }
            }
            previous = pixel;
        }
    }
    // Runs carry on across row ends, so one may still be open after the last pixel.
    endRun();
    SDL_UnlockSurface(&picture);
    out.append(7, '\0');
    out.push_back(1);
    return out;
}

}  // namespace assets
