/*
 * Encodes pictures made in memory as QOI and decodes them again with two independent readers,
 * expecting the pixels unchanged. mixedPicture draws the input, the RoundTrip table gives the
 * surface formats to try, and pixelsOf turns surfaces into plain lists that can be compared. A
 * last test covers a surface format the writer refuses.
 */
#include "tools/asset_builders/qoi_writer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/media/image.h"
#include "platform/media/qoi_reader.h"

namespace {

using engine::SurfacePtr;

// Both sides of a comparison must be asked for in the same format, since the values are the raw
// 32-bit pixels of that format. Rows are found through the pitch, so padding never gets into the
// list.
std::vector<std::uint32_t> pixelsOf(SDL_Surface& surface, Uint32 format) {
    const SurfacePtr same(SDL_ConvertSurfaceFormat(&surface, format, 0));
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < same->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(same->pixels) + static_cast<std::size_t>(y) * same->pitch);
        for (int x = 0; x < same->w; ++x) {
            // XRGB's unused byte is whatever the maker left there.
            pixels.push_back(format == SDL_PIXELFORMAT_RGB888 ? row[x] & 0xffffff : row[x]);
        }
    }
    return pixels;
}

// A picture that needs every operation: long runs (past the 62 a run holds), colours met
// again, small and middling steps, jumps, and (with alpha) changes of alpha.
SurfacePtr mixedPicture(Uint32 format, bool alphaVaries) {
    // Each row is 97 pixels so that a row of one colour gives 96 repeats after its first pixel,
    // more than the 62 one run can hold. The writer has to start a second run.
    constexpr int kWidth = 97, kHeight = 41;
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format));
    // The fixed seed gives the same picture on every run, so a failure can be repeated.
    std::mt19937 random(7);
    const std::uint32_t palette[] = {0xff102030, 0xffe0d0c0, 0xff7f7f7f, 0xff000000};
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture->pixels) +
                                                     static_cast<std::size_t>(y) * picture->pitch);
        for (int x = 0; x < kWidth; ++x) {
            std::uint32_t value = 0;
            switch (y % 4) {
                case 0:
                    value = 0xff336699;
                    break;  // runs
                case 1:
                    // Each colour lasts three pixels and returns every twelve, with only three
                    // others between. A reader whose table of seen colours differs from the
                    // writer's would go wrong here.
                    value = palette[(x / 3) % 4];
                    break;  // met again
                case 2:
                    // Up to x = 85 a step to the right adds 2 to red, 1 to green and 3 to blue.
                    // Red's 2 is beyond the small difference (-2 to 1), but the step fits the one
                    // measured against green: 1 for red and 2 for blue.
                    value = 0xff000000 | (static_cast<std::uint32_t>(x * 2) << 16) | (x << 8) | (x * 3);
                    break;
                default:
                    value = 0xff000000 | (random() & 0xffffff);
                    break;  // jumps
            }
            // Changes the alpha of every fifth column only, so pixels with a new alpha stand
            // between pixels that return to 255.
            if (alphaVaries && x % 5 == 0) {
                value = (value & 0xffffff) | (static_cast<std::uint32_t>(random() & 0xff) << 24);
            }
            row[x] = value;
        }
    }
    return picture;
}

// One case of the round trip. `what` becomes the end of the test's name, so it has to be letters
// and digits. `channels` is the count expected in the encoded header, which need not match the
// surface's format.
struct RoundTrip {
    const char* what;
    Uint32 format;
    bool alphaVaries;
    int channels;
};

class QoiWriterRoundTrip : public testing::TestWithParam<RoundTrip> {};

// Our reader and SDL_image's, which was written apart from both, read back every pixel.
TEST_P(QoiWriterRoundTrip, BothReadersGiveBackEveryPixel) {
    const SurfacePtr picture = mixedPicture(GetParam().format, GetParam().alphaVaries);
    const std::string encoded = assets::encodeQoi(*picture);
    ASSERT_FALSE(encoded.empty());
    // The channel count follows the four magic bytes and the four bytes each of width and height,
    // so it is byte 12.
    EXPECT_EQ(encoded[12], GetParam().channels);
    EXPECT_LT(encoded.size(), std::size_t{97} * 41 * 4) << "smaller than the raw pixels";

    std::string error;
    const SurfacePtr ours = engine::decodeQoiSurface(encoded, &error);
    ASSERT_TRUE(ours) << error;
    // Alpha is compared only where it varies. For opaque pictures the top byte may be unused, and
    // pixelsOf masks it off.
    const Uint32 compared = GetParam().alphaVaries ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    EXPECT_EQ(pixelsOf(*ours, compared), pixelsOf(*picture, compared));

    // The stream reads straight from `encoded` without a copy, so the string must outlive it. The
    // loader leaves the stream open, hence the close here.
    SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    const SurfacePtr theirs(IMG_LoadQOI_RW(stream));
    SDL_RWclose(stream);
    ASSERT_TRUE(theirs) << IMG_GetError();
    EXPECT_EQ(pixelsOf(*theirs, compared), pixelsOf(*picture, compared));
}

// The middle case has an alpha channel in which every value is 255 and still expects 3 channels:
// the writer must go by the pixels, not by the format.
INSTANTIATE_TEST_SUITE_P(Pictures, QoiWriterRoundTrip,
                         testing::Values(RoundTrip{"Opaque", SDL_PIXELFORMAT_RGB888, false, 3},
                                         RoundTrip{"OpaqueWithAlphaChannel", SDL_PIXELFORMAT_ARGB8888, false,
                                                   3},
                                         RoundTrip{"Translucent", SDL_PIXELFORMAT_ARGB8888, true, 4}),
                         [](const testing::TestParamInfo<RoundTrip>& info) { return info.param.what; });

// An empty string is how the writer reports a refusal, and the picture builder's main() tests for
// just that.
TEST(QoiWriter, RefusesALayoutItDoesNotKnow) {
    const SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24));
    EXPECT_TRUE(assets::encodeQoi(*picture).empty());
}

}  // namespace
