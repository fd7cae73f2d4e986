#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>

#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/standins/platform_standins.h"
#include "platform/ui/sprite_image.h"
#include "tests/support/temporary_directory.h"
#include "tools/asset_builders/qoi_writer.h"

namespace engine {
namespace {

// A scene on the store in `folder` showing the store's picture `name` at its own size.
struct PictureScene {
    PictureScene(const std::filesystem::path& folder, const std::string& name)
        : store(folder, &captured(log)) {
        Platform platform;
        platform.log = &log;
        platform.resources = &store;
        scene = std::make_unique<Scene>(standIns.completed(platform));
        image = &scene->createObject("Picture").addComponent<SpriteImage>();
        image->setSprite(name);
        image->makePixelPerfect();
    }
    static ConsoleLog& captured(ConsoleLog& log) {
        log.setCapture(true);
        return log;
    }
    ConsoleLog log;
    ResourceStore store;
    PlatformStandIns standIns;
    std::unique_ptr<Scene> scene;
    SpriteImage* image = nullptr;
};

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

    PictureScene shown(folder.path(), "art/halves");
    ConsoleLog& log = shown.log;
    const Scene& scene = *shown.scene;
    const SpriteImage& image = *shown.image;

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

// The asset build keeps each picture ready-scaled for the default window; the renderer draws
// from that copy when it was made for the scale it draws at and is sound, else from the PNG, and
// says nothing either way (the PNG says what is wrong with itself, if anything).
TEST(SdlRendererPictures, APreparedCopyIsDrawnOnlyWhenItIsForThisScaleAndSound) {
    struct Case {
        const char* what;
        std::string copyName;
        int copySide;
        std::size_t cutTo;  // 0: whole
        bool drawnFromCopy;
    };
    const Case cases[] = {
        {"a copy for this scale", "halves@360x640.qoi", 8, 0, true},
        {"a cut copy", "halves@360x640.qoi", 8, 30, false},
        {"a copy of another size", "halves@360x640.qoi", 6, 0, false},
        {"a copy for another scale only", "halves@540x960.qoi", 8, 0, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        TemporaryDirectory folder;
        // The PNG is red; the copy green, so the pixels show which was drawn.
        Texture picture;
        picture.width = picture.height = 16;
        for (int i = 0; i < 16 * 16; ++i) {
            picture.rgba.insert(picture.rgba.end(), {255, 0, 0, 255});
        }
        std::filesystem::create_directories(folder.path() / "art");
        std::string error;
        ASSERT_TRUE(saveTexturePng(picture, folder.path() / "art/halves.png", &error)) << error;
        const SurfacePtr green(
            SDL_CreateRGBSurfaceWithFormat(0, each.copySide, each.copySide, 32, SDL_PIXELFORMAT_RGB888));
        SDL_FillRect(green.get(), nullptr, 0xff00ff00);
        std::string copy = assets::encodeQoi(*green);
        if (each.cutTo != 0) {
            copy.resize(each.cutTo);
        }
        std::ofstream(folder.path() / "art" / each.copyName, std::ios::binary) << copy;

        PictureScene shown(folder.path(), "art/halves");
        const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface.get());
        ASSERT_NE(software, nullptr);
        {
            SdlRenderer renderer(software, &shown.log);
            renderer.drawScene(*shown.scene, Letterbox::fit(360, 640));
            SDL_RenderPresent(software);
            renderer.endFrame();
        }
        SDL_DestroyRenderer(software);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[320 * 360 + 180], surface->format, &r, &g, &b);
        const std::array<int, 3> drawn{r, g, b};
        const std::array<int, 3> expected =
            each.drawnFromCopy ? std::array<int, 3>{0, 255, 0} : std::array<int, 3>{255, 0, 0};
        EXPECT_EQ(drawn, expected);
        EXPECT_TRUE(shown.log.entries().empty()) << shown.log.entries().front().text;
    }
}

// Pictures scaled to the letterbox, opaque (24-bit) and with alpha (32-bit), look as SDL's own
// linear stretch of the same picture does, within a step or two of each channel.
TEST(SdlRendererPictures, AScaledPictureLooksAsSdlsLinearStretchOfIt) {
    for (const bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "with alpha" : "opaque");
        TemporaryDirectory folder;
        std::filesystem::create_directories(folder.path() / "art");
        // 720 x 1280 of gradients and stripes: every channel different, sharp edges too.
        SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(
            0, 720, 1280, alpha ? 32 : 24, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
        ASSERT_NE(made, nullptr);
        for (int y = 0; y < made->h; ++y) {
            auto* row = static_cast<Uint8*>(made->pixels) + static_cast<std::size_t>(y) * made->pitch;
            for (int x = 0; x < made->w; ++x) {
                Uint8* pixel = row + static_cast<std::size_t>(x) * (alpha ? 4 : 3);
                pixel[0] = static_cast<Uint8>(x * 255 / 719);
                pixel[1] = static_cast<Uint8>(y * 255 / 1279);
                pixel[2] = static_cast<Uint8>((x / 40 + y / 40) % 2 != 0 ? 230 : 20);
                if (alpha) {
                    pixel[3] = 255;
                }
            }
        }
        const std::filesystem::path file = folder.path() / "art/gradient.png";
        ASSERT_EQ(IMG_SavePNG(made, file.c_str()), 0) << IMG_GetError();
        // What SDL's stretch makes of it at 540 x 960.
        SDL_Surface* wide = SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_EQ(SDL_SoftStretchLinear(wide, nullptr, expected, nullptr), 0);

        PictureScene shown(folder.path(), "art/gradient");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(software, nullptr);
        {
            SdlRenderer renderer(software, &shown.log);
            renderer.drawScene(*shown.scene, Letterbox::fit(540, 960));
            SDL_RenderPresent(software);
        }
        int worst = 0;
        for (int y = 0; y < 960; ++y) {
            for (int x = 0; x < 540; ++x) {
                const auto at = [&](const SDL_Surface* from) {
                    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) +
                                                           static_cast<std::size_t>(y) * from->pitch)[x];
                };
                const Uint32 a = at(surface), b = at(expected);
                for (int shift = 0; shift < 24; shift += 8) {
                    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                                     static_cast<int>((b >> shift) & 0xff)));
                }
            }
        }
        EXPECT_LE(worst, 2);
        SDL_DestroyRenderer(software);
        SDL_FreeSurface(surface);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(wide);
        SDL_FreeSurface(made);
    }
}

}  // namespace
}  // namespace engine
