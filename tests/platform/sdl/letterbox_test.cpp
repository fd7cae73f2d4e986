/*
 * Checks how the 720 x 1280 design screen is fitted into a window and how points convert between
 * the two. Design points have their origin at the centre with y upwards, while pixels count from
 * the top left with y downwards. The parameterised test checks scale, bar offsets and both
 * conversions per window size; the others cover the bars and an empty window.
 */
#include "platform/sdl/letterbox.h"
#include "platform/ui/design_screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct LetterboxCase {
    int width;
    int height;
    float scale;
    float left;
    float top;
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, FitsTheDesignScreenCentredWithBarsOnTheSpareSides) {
    const LetterboxCase& c = GetParam();
    const Letterbox box = Letterbox::fit(c.width, c.height);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_FLOAT_EQ(box.left, c.left);
    EXPECT_FLOAT_EQ(box.top, c.top);
    // The corners and the centre map both ways.
    const Vec2 topLeft = box.toDesign({c.left, c.top});
    EXPECT_NEAR(topLeft.x, -360, 1e-3);
    EXPECT_NEAR(topLeft.y, 640, 1e-3);
    const Vec2 centre = box.toDesign({c.width * 0.5f, c.height * 0.5f});
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
    // The bottom left design corner, so y lands at the lower edge of the picture.
    const Vec2 back = box.toPixels({-360, -640});
    EXPECT_NEAR(back.x, c.left, 1e-3);
    EXPECT_NEAR(back.y, c.top + 1280 * c.scale, 1e-3);
}

// The scale is the smaller of width / 720 and height / 1280. For 1280 x 720 that is 0.5625, the
// picture is 405 pixels wide, and each side bar is (1280 - 405) / 2 = 437.5.
INSTANTIATE_TEST_SUITE_P(
    WindowSizes, LetterboxTest,
    ::testing::Values(LetterboxCase{kDesignScreen.width, kDesignScreen.height, 1, 0, 0},  // the design size
                      LetterboxCase{540, 960, 0.75f, 0, 0},          // the default window
                      LetterboxCase{1280, 720, 0.5625f, 437.5f, 0},  // landscape: side bars
                      LetterboxCase{720, 1600, 1, 0, 160},           // taller: bars top and bottom
                      LetterboxCase{1440, 2560, 2, 0, 0}),
    [](const ::testing::TestParamInfo<LetterboxCase>& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

TEST(LetterboxBars, PixelsOnTheBarsLieOutsideTheDesignScreen) {
    const Letterbox box = Letterbox::fit(1280, 720);
    EXPECT_FALSE(box.showsPixel({100, 360}));
    EXPECT_TRUE(box.showsPixel({640, 360}));
    // Pixel 100 is 540 left of the centre, and 540 / 0.5625 puts it at x = -960.
    EXPECT_LT(box.toDesign({100, 360}).x, -360);
}

TEST(LetterboxBars, AnEmptyWindowMapsNothing) {
    const Letterbox box = Letterbox::fit(0, 0);
    // A zero scale must not be divided by, so points map to the origin.
    EXPECT_EQ(box.scale, 0);
    EXPECT_EQ(box.toDesign({10, 10}), (Vec2{0, 0}));
}

}  // namespace
}  // namespace engine
