/*
 * Checks how a renderer word is parsed, when the GPU is worth trying, and which renderer names
 * mean drawing on the CPU. Each function gets literal inputs or a temporary folder, so no display
 * or GPU is needed.
 */
#include "platform/desktop/renderer_choice.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

TEST(RendererChoice, ParsesTheThreeWordsAndNothingElse) {
    EXPECT_EQ(parseRendererChoice("auto"), RendererChoice::Auto);
    EXPECT_EQ(parseRendererChoice("software"), RendererChoice::Software);
    EXPECT_EQ(parseRendererChoice("accelerated"), RendererChoice::Accelerated);
    // Matching is exact: a capital, a trailing space or an empty word gives nullopt rather than
    // falling back to auto.
    for (const char* bad : {"", "Auto", "opengl", "software ", "gpu"}) {
        EXPECT_EQ(parseRendererChoice(bad), std::nullopt) << bad;
    }
}

TEST(RendererChoice, AutoTriesTheGpuOnlyWithARenderNodeAndARealDisplay) {
    TemporaryDirectory dri;
    EXPECT_FALSE(acceleratedRenderingAvailable("x11", dri.path())) << "no render node";
    EXPECT_FALSE(acceleratedRenderingAvailable("x11", dri.path() / "absent"));
    // The folder fills step by step, so order matters: card0 alone must fail before renderD128
    // makes the same call succeed.
    std::ofstream(dri.path() / "card0") << "";
    EXPECT_FALSE(acceleratedRenderingAvailable("x11", dri.path())) << "a card node alone is not enough";
    std::ofstream(dri.path() / "renderD128") << "";
    EXPECT_TRUE(acceleratedRenderingAvailable("x11", dri.path()));
    EXPECT_TRUE(acceleratedRenderingAvailable("wayland", dri.path()));
    EXPECT_FALSE(acceleratedRenderingAvailable("offscreen", dri.path()));
    EXPECT_FALSE(acceleratedRenderingAvailable("dummy", dri.path()));
}

TEST(RendererChoice, KnowsTheRasterisersThatRunOnTheCpu) {
    EXPECT_TRUE(isSoftwareRasterizer("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(isSoftwareRasterizer("softpipe"));
    EXPECT_TRUE(isSoftwareRasterizer("Software Rasterizer"));
    // This GPU's name contains LLVM too, so LLVM alone cannot mark a CPU rasteriser.
    EXPECT_FALSE(isSoftwareRasterizer("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"));
    EXPECT_FALSE(isSoftwareRasterizer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(isSoftwareRasterizer(""));
}

}  // namespace
}  // namespace engine
