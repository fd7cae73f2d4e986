/*
 * Checks which texts ColorUtils reads as an opaque colour, with the first six characters behind an
 * optional prefix giving red, green and blue, and that both of its functions agree.
 */
#include "presentation/color_utils.h"

#include <gtest/gtest.h>

#include <string>

namespace tiffinora {
namespace {

using engine::Color;

TEST(ColorUtils, ReadsRedGreenAndBlueBehindAnyPrefix) {
    const Color orange{1, 128.0f / 255.0f, 0, 1};
    struct Case {
        std::string text;
        Color expected;
    };
    // " F 8000" is read in pairs: " F" is 15, " 8" is 8 and "00" is 0. The last 0 is surplus and
    // ignored, like the AA in "FF8000AA".
    for (const Case& c :
         {Case{"#FF8000", orange}, Case{"0xff8000", orange}, Case{"#0xFf8000", orange},
          Case{"FF8000", orange}, Case{"FF8000AA", orange}, Case{"#000000", {0, 0, 0, 1}},
          Case{"#ffffff", {1, 1, 1, 1}}, Case{" F 8000", {15.0f / 255.0f, 8.0f / 255.0f, 0, 1}},
          Case{"#123456trailing", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1}}}) {
        SCOPED_TRACE(c.text);
        const std::optional<Color> parsed = ColorUtils::ParseColor(c.text);
        ASSERT_TRUE(parsed);
        EXPECT_FLOAT_EQ(parsed->r, c.expected.r);
        EXPECT_FLOAT_EQ(parsed->g, c.expected.g);
        EXPECT_FLOAT_EQ(parsed->b, c.expected.b);
        EXPECT_EQ(parsed->a, 1.0f);
        EXPECT_EQ(ColorUtils::GetColorFromHex(c.text), parsed);
    }
}

TEST(ColorUtils, RejectsShortOrNonHexadecimalText) {
    // A single leading space in a pair is accepted, but "  8000" starts with a pair that has no
    // digit at all. "0x#FF8000" has its prefixes in the wrong order.
    for (const std::string text :
         {"", "#", "#FF80", "0xFF800", "#0xFF80", "GG8000", "#FF80ZZ", "0x#FF8000", "  8000", "#-F8000"}) {
        EXPECT_FALSE(ColorUtils::ParseColor(text)) << '"' << text << '"';
        EXPECT_FALSE(ColorUtils::GetColorFromHex(text)) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace tiffinora
