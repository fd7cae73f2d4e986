#include <SDL.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/standins/platform_standins.h"
#include "platform/ui/sprite_image.h"
#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

// A store picture drawn by an SDL renderer on an output smaller than the design screen: the
// picture is decoded at the size it is drawn there.
TEST(SdlRendererPictures, APictureIsDrawnAtTheLetterboxSizeWithItsColoursInPlace) {
    TemporaryDirectory folder;
    // 16 x 16: red on the left half, blue on the right.
    Texture picture;
    picture.width = 16;
    picture.height = 16;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            picture.rgba.insert(picture.rgba.end(), {static_cast<std::uint8_t>(x < 8 ? 255 : 0), 0,
                                                     static_cast<std::uint8_t>(x < 8 ? 0 : 255), 255});
        }
    }
    std::filesystem::create_directories(folder.path() / "art");
    std::string error;
    ASSERT_TRUE(saveTexturePng(picture, folder.path() / "art/halves.png", &error)) << error;

    ConsoleLog log;
    log.setCapture(true);
    ResourceStore store(folder.path(), &log);
    Platform platform;
    platform.log = &log;
    platform.resources = &store;
    PlatformStandIns standIns;
    Scene scene(standIns.completed(platform));
    auto& image = scene.createObject("Halves").addComponent<SpriteImage>();
    image.setSprite("art/halves");
    image.makePixelPerfect();

    // Half the design size: the picture covers 8 x 8 pixels around the output's centre.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(software, nullptr);
    {
        SdlRenderer renderer(software, &log);
        const Letterbox box = Letterbox::fit(360, 640);
        ASSERT_FLOAT_EQ(box.scale, 0.5f);
        renderer.drawScene(scene, box);
        SDL_RenderPresent(software);
        renderer.endFrame();
        EXPECT_EQ(renderer.pictureCount(), 1u);
        int width = 0, height = 0;
        ASSERT_TRUE(renderer.keptSize(*image.texture(), &width, &height));
        EXPECT_EQ(width, 8) << "decoded at the size it is drawn, not scaled on every frame";
        EXPECT_EQ(height, 8);

        // Resized to a quarter: drawn scaled for a while, then decoded again at the new size.
        const Letterbox quarter = Letterbox::fit(180, 320);
        for (std::uint64_t frame = 1; frame < renderer.rescaleFrames; ++frame) {
            renderer.drawScene(scene, quarter);
            renderer.endFrame();
        }
        ASSERT_TRUE(renderer.keptSize(*image.texture(), &width, &height));
        EXPECT_EQ(width, 8) << "not decoded again on every frame of a resize";
        renderer.drawScene(scene, quarter);
        renderer.endFrame();
        ASSERT_TRUE(renderer.keptSize(*image.texture(), &width, &height));
        EXPECT_EQ(width, 4);
        EXPECT_EQ(height, 4);
        renderer.drawScene(scene, box);
        SDL_RenderPresent(software);
        renderer.endFrame();
    }
    const auto pixel = [&](int x, int y) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        const auto* row =
            static_cast<const Uint8*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b, &a);
        return std::array<int, 4>{r, g, b, a};
    };
    for (int y = 316; y < 324; ++y) {
        EXPECT_EQ(pixel(177, y), (std::array<int, 4>{255, 0, 0, 255})) << "left half, row " << y;
        EXPECT_EQ(pixel(182, y), (std::array<int, 4>{0, 0, 255, 255})) << "right half, row " << y;
    }
    EXPECT_EQ(pixel(175, 320), (std::array<int, 4>{0, 0, 0, 255})) << "outside the picture";
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine
