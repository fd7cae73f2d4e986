/*
 * Checks the QOI decoder against a tiny picture built in memory. sixPixels() gives the encoded
 * bytes, decodeQoiSurface() turns them into an SDL surface, and pixelsOf() flattens that surface
 * into 32-bit values for comparison. The refusal tests start from the same good bytes and cut or
 * change them, so that a refusal can be put down to that one change.
 */
#include "platform/media/qoi_reader.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// A 6 x 1 picture of three channels written by hand, one of each operation: RGB (10, 20, 30),
// a small difference (+1, 0, -1), the first colour again by its index (its hash is 9), a luma
// difference (green +10, red +12, blue +7), then a run of two more.
std::string sixPixels(int channels = 3) {
    std::string bytes = "qoif";
    // Width and height take four bytes each, high byte first. The initializer list keeps the zero
    // bytes; appended as a plain string literal, they would end the text at once.
    bytes += std::string{'\0', '\0', '\0', '\6', '\0', '\0', '\0', '\1', static_cast<char>(channels), '\0'};
    // The differences are stored with a bias: 3, 2, 1 less 2 give +1, 0, -1. For the luma pair, 42
    // - 32 = 10 is green, and 0xa5 holds 10 - 8 = +2 and 5 - 8 = -3 relative to green, hence red
    // +12 and blue +7. A run stores its length less one, so 0xc1 means two.
    for (const int byte : {0xfe, 10, 20, 30, 0x40 | (3 << 4) | (2 << 2) | 1, 9, 0x80 | 42, 0xa5, 0xc1}) {
        bytes.push_back(static_cast<char>(byte));
    }
    bytes.append(7, '\0');
    bytes.push_back(1);
    return bytes;
}

std::vector<std::uint32_t> pixelsOf(const SDL_Surface& surface) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < surface.h; ++y) {
        // The pitch counts bytes and may be more than four times the width, so the row start is
        // found on a byte pointer before the cast to pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::size_t>(y) * surface.pitch);
        pixels.insert(pixels.end(), row, row + surface.w);
    }
    return pixels;
}

TEST(QoiReader, EachOperationGivesItsPixelInTheRenderersLayout) {
    std::string error;
    const SurfacePtr opaque = decodeQoiSurface(sixPixels(), &error);
    ASSERT_TRUE(opaque) << error;
    EXPECT_EQ(opaque->format->format, SDL_PIXELFORMAT_RGB888) << "three channels: known opaque";
    // Whole 32-bit values are compared, so the top byte must be 0xff even in the format without
    // alpha. The luma pixel is (10 + 12, 20 + 10, 30 + 7), or 0x161e25.
    EXPECT_EQ(pixelsOf(*opaque), (std::vector<std::uint32_t>{0xff0a141e, 0xff0b141d, 0xff0a141e, 0xff161e25,
                                                             0xff161e25, 0xff161e25}));

    const SurfacePtr withAlpha = decodeQoiSurface(sixPixels(4), &error);
    ASSERT_TRUE(withAlpha) << error;
    EXPECT_EQ(withAlpha->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(pixelsOf(*withAlpha), pixelsOf(*opaque));
}

TEST(QoiReader, EveryCutOfAPictureIsRefusedWithItsReason) {
    const std::string whole = sixPixels();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        std::string error;
        EXPECT_FALSE(decodeQoiSurface(whole.substr(0, length), &error)) << "cut to " << length << " bytes";
        EXPECT_FALSE(error.empty()) << "cut to " << length << " bytes";
    }
}

TEST(QoiReader, DamagedOrOversizedPicturesAreRefused) {
    struct Case {
        const char* what;
        std::size_t at;
        int byte;  // -1: one more byte at the end
        const char* reason;
    };
    // Bytes 0 to 13 are the header, 14 to 22 the operations and 23 to 30 the end marker. Changing
    // byte 22 to 0xc2 makes the run three long, seven pixels where the header promises six.
    const std::array cases{
        Case{"another signature", 0, 'Q', "not a QOI picture"},
        Case{"two channels", 12, 2, "damaged QOI header"},
        Case{"an unknown colour space", 13, 7, "damaged QOI header"},
        Case{"no width", 7, 0, "refused"},
        Case{"a run past the last pixel", 22, 0xc2, "does not end where its pixels do"},
        Case{"a damaged end marker", 29, 2, "does not end where its pixels do"},
        Case{"a byte after the end marker", 0, -1, "does not end where its pixels do"},
    };
    for (const Case& each : cases) {
        std::string bytes = sixPixels();
        if (each.byte < 0) {
            bytes.push_back('\0');
        } else {
            bytes[each.at] = static_cast<char>(each.byte);
        }
        std::string error;
        EXPECT_FALSE(decodeQoiSurface(bytes, &error)) << each.what;
        EXPECT_NE(error.find(each.reason), std::string::npos) << each.what << ": " << error;
    }

    std::string error;
    std::string huge = sixPixels();
    huge.replace(4, 8, std::string(8, '\xff'));  // 4294967295 x 4294967295: the product overflows
    EXPECT_FALSE(decodeQoiSurface(huge, &error));
    EXPECT_NE(error.find("is refused"), std::string::npos) << error;
    // The last argument caps the number of pixels, here one below what the picture needs.
    EXPECT_FALSE(decodeQoiSurface(sixPixels(), &error, 5)) << "six pixels over a cap of five";
    EXPECT_NE(error.find("6 x 1 pixels is refused"), std::string::npos) << error;
    QoiHeader header;
    ASSERT_TRUE(readQoiHeader(sixPixels(4), &header, &error)) << error;
    EXPECT_EQ(header.width, 6);
    EXPECT_EQ(header.height, 1);
    EXPECT_EQ(header.channels, 4);
}

}  // namespace
}  // namespace engine
