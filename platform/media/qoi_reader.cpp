/*
 * Decodes QOI pictures in one pass over their bytes. decodeQoiSurface has readQoiHeader check the
 * header and size, makes a surface to match, then lets decodeQoiInto fill it. The decoder carries
 * three things from pixel to pixel: the current colour, a table of 64 earlier colours and the
 * count of repeats still due. Every failure goes through fail(), which gives the reason when the
 * caller wants one.
 */
#include "platform/media/qoi_reader.h"

#include <SDL.h>
#include <fmt/format.h>

#include <array>

namespace engine {

namespace {

constexpr std::size_t kHeaderBytes = 14;
// The length is given because the text holds zero bytes: without it the view would end at the
// first one.
constexpr std::string_view kEndMarker{"\0\0\0\0\0\0\0\1", 8};

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The slot is part of the format, so the formula must match the encoder's: opaque black gives 2805
// % 64, slot 53.
int hashOf(const Pixel& p) {
    return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64;
}

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]));
    };
    return (byte(at) << 24) | (byte(at + 1) << 16) | (byte(at + 2) << 8) | byte(at + 3);
}

bool fail(std::string* error, std::string reason) {
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return false;
}

}  // namespace

bool readQoiHeader(std::string_view bytes, QoiHeader* header, std::string* error, std::int64_t maxPixels) {
    if (bytes.size() < kHeaderBytes || !bytes.starts_with("qoif")) {
        return fail(error, "not a QOI picture");
    }
    const std::int64_t width = bigEndian32(bytes, 4);
    const std::int64_t height = bigEndian32(bytes, 8);
    const int channels = static_cast<unsigned char>(bytes[12]);
    const int colourSpace = static_cast<unsigned char>(bytes[13]);
    if ((channels != 3 && channels != 4) || colourSpace > 1) {
        return fail(error, "damaged QOI header");
    }
    // This must come before the casts to int below: the sides are unsigned 32-bit values, and the
    // cap on their product also bounds each side.
    if (!isPictureSizeAllowed(width, height, maxPixels)) {
        return fail(error, fmt::format("QOI picture of {} x {} pixels is refused (at most {} pixels)", width,
                                       height, maxPixels));
    }
    *header = QoiHeader{static_cast<int>(width), static_cast<int>(height), channels};
    return true;
}

SurfacePtr decodeQoiSurface(std::string_view bytes, std::string* error, std::int64_t maxPixels) {
    QoiHeader header;
    if (!readQoiHeader(bytes, &header, error, maxPixels)) {
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(
        0, header.width, header.height, 32,
        header.channels == 3 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        fail(error, fmt::format("cannot make a picture of {} x {} pixels: {}", header.width, header.height,
                                SDL_GetError()));
        return nullptr;
    }
    // On damage the surface is freed on return, so a partly written picture does not reach the
    // caller.
    if (!decodeQoiInto(bytes, header, surface->pixels, surface->pitch, error)) {
        return nullptr;
    }
    return surface;
}

// `header` must come from readQoiHeader for the same bytes: the 14 header bytes are skipped here
// without a check.
bool decodeQoiInto(std::string_view bytes, const QoiHeader& header, void* pixels, int pitch,
                   std::string* error) {
    const bool opaque = header.channels == 3;
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t end = bytes.size();
    std::size_t at = kHeaderBytes;
    std::array<Pixel, 64> seen{};
    Pixel pixel{0, 0, 0, 255};
    int run = 0;
    for (int y = 0; y < header.height; ++y) {
        auto* out =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                             static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch));
        for (int x = 0; x < header.width; ++x) {
            if (run > 0) {
                --run;
            } else {
                if (at >= end) {
                    return fail(error, "damaged QOI picture: its data ends before its last pixel");
                }
                const std::uint8_t op = in[at++];
                // 0xfe and 0xff are tested as whole bytes first, since their top two bits would
                // otherwise make them runs.
                const std::size_t operands = op == 0xfe ? 3 : op == 0xff ? 4 : (op >> 6) == 2 ? 1 : 0;
                // Checked before any operand is read; `at` is at most `end` here, so the
                // subtraction cannot wrap.
                if (end - at < operands) {
                    return fail(error, "damaged QOI picture: its data ends before its last pixel");
                }
                if (op == 0xfe) {
                    pixel.r = in[at];
                    pixel.g = in[at + 1];
                    pixel.b = in[at + 2];
                } else if (op == 0xff) {
                    pixel = Pixel{in[at], in[at + 1], in[at + 2], in[at + 3]};
                } else if ((op >> 6) == 0) {
                    pixel = seen[op];
                } else if ((op >> 6) == 1) {
                    // Each two-bit field means -2 to 1: op 0x79 adds 1 to red, 0 to green and -1
                    // to blue. The casts wrap, so 255 plus 1 is 0.
                    pixel.r = static_cast<std::uint8_t>(pixel.r + ((op >> 4) & 3) - 2);
                    pixel.g = static_cast<std::uint8_t>(pixel.g + ((op >> 2) & 3) - 2);
                    pixel.b = static_cast<std::uint8_t>(pixel.b + (op & 3) - 2);
                } else if ((op >> 6) == 2) {
                    // Red and blue move relative to green: op 0xa5 with next byte 0xa6 adds 5 to
                    // green, 5 + 2 to red and 5 - 2 to blue.
                    const int green = (op & 0x3f) - 32;
                    const std::uint8_t next = in[at];
                    pixel.r = static_cast<std::uint8_t>(pixel.r + green + (next >> 4) - 8);
                    pixel.g = static_cast<std::uint8_t>(pixel.g + green);
                    pixel.b = static_cast<std::uint8_t>(pixel.b + green + (next & 15) - 8);
                } else {
                    // This pass writes one pixel itself, so `run` counts those after it: 0xc4
                    // stores 4 and yields 5 pixels. Runs carry on across row ends.
                    run = op & 0x3f;
                }
                at += operands;
                seen[static_cast<std::size_t>(hashOf(pixel))] = pixel;
            }
            // A three-channel picture stays opaque even if an op changed the alpha, which still
            // counts in hashOf.
            const std::uint32_t alpha = opaque ? 0xffu : pixel.a;
            out[x] = (alpha << 24) | (std::uint32_t{pixel.r} << 16) | (std::uint32_t{pixel.g} << 8) | pixel.b;
        }
    }
    // A run left over reaches past the last pixel. The rest must equal the marker exactly, so
    // missing and extra bytes both fail.
    if (run > 0 || bytes.substr(at) != kEndMarker) {
        return fail(error, "damaged QOI picture: its data does not end where its pixels do");
    }
    return true;
}

}  // namespace engine
