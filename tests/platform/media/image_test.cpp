/*
 * Checks that decodeImage() turns PNG and JPEG bytes into RGBA pixels and refuses everything else
 * with a fitting error. Good pictures come from fixture files, and bad ones are made from the same
 * files by cutting them short, flipping a byte or rewriting the sizes in their headers. The pixel
 * cap is tested on both sides of its limit, and so is its place in the order of checks: before the
 * pixel data is needed.
 */
#include "platform/media/image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string readFixture(const std::string& name) {
    std::ifstream file(std::string(TIFFINORA_SOURCE_DIR) + "/tests/fixtures/images/" + name,
                       std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_FALSE(bytes.str().empty()) << "missing fixture " << name;
    return bytes.str();
}

// Writes a big-endian number over bytes of a copy of the picture.
std::string patched(std::string bytes, size_t at, std::uint32_t value, int width) {
    // Fills from the last byte backwards, lowest eight bits first. With a width of 4, 100000 is
    // written as 00 01 86 A0.
    for (int i = width - 1; i >= 0; --i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
    return bytes;
}

TEST(DecodeImage, PngWithAlphaGivesExactPixelsTopRowFirst) {
    std::string error;
    const std::optional<Image> image = decodeImage(readFixture("rgba_2x2.png"), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    const std::vector<std::uint8_t> expected = {
        255, 0, 0,   255, /**/ 0,   255, 0,   255,  // red, green
        0,   0, 255, 255, /**/ 255, 255, 255, 127,  // blue, half-transparent white
    };
    EXPECT_EQ(image->rgba, expected);
}

TEST(DecodeImage, PngWithoutAlphaIsOpaque) {
    // The error pointer is optional, and a null one is passed here on a decode that succeeds.
    const std::optional<Image> image = decodeImage(readFixture("rgb_3x2.png"), nullptr);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    // Asserted, not just expected, because the loop below indexes up to the last byte of the sixth
    // pixel.
    ASSERT_EQ(image->rgba.size(), 3u * 2u * 4u);
    for (size_t pixel = 0; pixel < 6; ++pixel) {
        EXPECT_EQ(image->rgba[pixel * 4 + 0], 10);
        EXPECT_EQ(image->rgba[pixel * 4 + 1], 20);
        EXPECT_EQ(image->rgba[pixel * 4 + 2], 30);
        EXPECT_EQ(image->rgba[pixel * 4 + 3], 255);
    }
}

TEST(DecodeImage, JpegDecodesToNearlyItsColour) {
    std::string error;
    const std::optional<Image> image = decodeImage(readFixture("orange_16x8.jpg"), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    ASSERT_EQ(image->rgba.size(), 16u * 8u * 4u);
    for (size_t pixel = 0; pixel < 16 * 8; ++pixel) {
        // JPEG is lossy, so the colours get a tolerance. Alpha does not come from the file and
        // must be exactly 255.
        EXPECT_NEAR(image->rgba[pixel * 4 + 0], 255, 6);
        EXPECT_NEAR(image->rgba[pixel * 4 + 1], 128, 6);
        EXPECT_NEAR(image->rgba[pixel * 4 + 2], 0, 6);
        EXPECT_EQ(image->rgba[pixel * 4 + 3], 255);
    }
}

TEST(DecodeImage, RefusesWhatIsNotAWholeSmallPngOrJpeg) {
    constexpr size_t kJpegFrameAt = 0x9E;  // the start-of-frame segment of the JPEG fixture
    const std::string png = readFixture("rgba_2x2.png");
    const std::string jpeg = readFixture("orange_16x8.jpg");
    std::string damagedPng = png;
    // XOR with a non-zero value changes the byte whatever it held, so the data is certain to
    // differ.
    damagedPng[50] = static_cast<char>(damagedPng[50] ^ 0x5A);  // inside the pixel data
    // In a PNG the width starts at byte 16, after 8 bytes of signature and 8 of chunk length and
    // type, and the height at byte 20. In a JPEG frame segment the height is 5 bytes in and the
    // width 7. Patching leaves the PNG's header checksum as it was, so a changed size must be
    // refused for its size even though the checksum no longer matches.
    const struct {
        const char* what;
        std::string bytes;
        const char* errorMentions;
    } cases[] = {
        {"empty", "", "empty"},
        {"text", "<html>Not Found</html>", "not a PNG or JPEG"},
        {"bitmap", "BM\x3a\0\0\0\0\0\0\0\x36\0\0\0", "not a PNG or JPEG"},
        {"gif", "GIF89a\x01\0\x01\0", "not a PNG or JPEG"},
        {"png signature only", png.substr(0, 8), "header"},
        {"png cut off", png.substr(0, 45), "PNG"},
        {"png damaged", damagedPng, "PNG"},
        {"jpeg cut off", jpeg.substr(0, 30), "JPEG"},
        {"jpeg without frame", std::string("\xFF\xD8\xFF\xD9", 4), "header"},
        {"png claims 100000 x 100000", patched(patched(png, 16, 100000, 4), 20, 100000, 4), "refused"},
        {"png claims 0 x 2", patched(png, 16, 0, 4), "refused"},
        // Sides whose product overflows 64 bits: refused, not wrapped round under the cap.
        {"png claims 4294967295 x 4294967295", patched(patched(png, 16, 0xFFFFFFFFu, 4), 20, 0xFFFFFFFFu, 4),
         "refused"},
        {"jpeg claims 65535 x 65535",
         patched(patched(jpeg, kJpegFrameAt + 5, 65535, 2), kJpegFrameAt + 7, 65535, 2), "refused"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(decodeImage(c.bytes, &error).has_value()) << c.what;
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << c.what << ": " << error;
        // Every case runs again with a null error pointer, since each way of failing has to work
        // without a place for its text.
        EXPECT_FALSE(decodeImage(c.bytes, nullptr).has_value()) << c.what << " without error text";
    }
}

TEST(DecodeImage, TheCallersPixelCapIsCheckedFromTheHeader) {
    const std::string png = readFixture("rgba_2x2.png");
    const std::string jpeg = readFixture("orange_16x8.jpg");
    // The cap is inclusive: the PNG has 2 x 2 = 4 pixels and the JPEG 16 x 8 = 128, so those caps
    // pass and one less refuses.
    const struct {
        const char* what;
        std::string bytes;
        std::int64_t maxPixels;
        bool decodes;
    } cases[] = {
        {"png at the cap", png, 4, true},
        {"png one over", png, 3, false},
        {"jpeg at the cap", jpeg, 128, true},
        {"jpeg one over", jpeg, 127, false},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(decodeImage(c.bytes, &error, c.maxPixels).has_value(), c.decodes)
            << c.what << ": " << error;
        if (!c.decodes) {
            EXPECT_NE(error.find("refused (at most " + std::to_string(c.maxPixels) + " pixels)"),
                      std::string::npos)
                << error;
        }
    }
    // A size over the cap is refused before the damaged data after the header is looked at.
    std::string error;
    // The first 33 bytes are the signature (8) and the whole header chunk (25), with no pixel data
    // after them. A width of 3 claims 3 x 2 = 6 pixels against a cap of 4.
    EXPECT_FALSE(decodeImage(patched(png, 16, 3, 4).substr(0, 33), &error, 4));
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
    // At 2 x 2 the size fits the cap, so decoding must fail for another reason and the error must
    // not speak of a refusal.
    EXPECT_FALSE(decodeImage(patched(png, 16, 2, 4).substr(0, 33), &error, 4));
    EXPECT_EQ(error.find("refused"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
