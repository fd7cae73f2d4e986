#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/media/image.h"
#include "platform/media/picture_scaling.h"
#include "platform/media/qoi_reader.h"
#include "platform/media/resource_store.h"
#include "platform/sdl/prepared_picture.h"
#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

std::string readWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool samePixels(SDL_Surface& a, SDL_Surface& b) {
    const SurfacePtr left(SDL_ConvertSurfaceFormat(&a, SDL_PIXELFORMAT_ARGB8888, 0));
    const SurfacePtr right(SDL_ConvertSurfaceFormat(&b, SDL_PIXELFORMAT_ARGB8888, 0));
    if (left->w != right->w || left->h != right->h) {
        return false;
    }
    for (int y = 0; y < left->h; ++y) {
        if (std::memcmp(
                static_cast<const std::uint8_t*>(left->pixels) + static_cast<std::size_t>(y) * left->pitch,
                static_cast<const std::uint8_t*>(right->pixels) + static_cast<std::size_t>(y) * right->pitch,
                static_cast<std::size_t>(left->w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

// Every picture the asset build makes has its copy for the default window, and the copy holds
// exactly the pixels the renderer would make by scaling the PNG: drawing from it changes
// nothing on screen.
TEST(PreparedPictures, EveryPictureOfTheStoreHasItsCopyWithTheRenderersPixels) {
    const std::filesystem::path root = ResourceStore::defaultRoot();
    if (!std::filesystem::exists(root / "ui")) {
        GTEST_SKIP() << "the asset build has not run";
    }
    constexpr float kDefaultWindowScale = 0.75f;  // 540 x 960
    int pictures = 0;
    std::ifstream listing(std::filesystem::path(TIFFINORA_BIN_DIR).parent_path() / "assets-built.txt");
    ASSERT_TRUE(listing) << "the asset build lists what it made";
    for (std::string line; std::getline(listing, line);) {
        const std::filesystem::path file = line;
        if (file.extension() != ".png") {
            continue;
        }
        ++pictures;
        SCOPED_TRACE(file.string());
        std::string error;
        SurfacePtr png = decodeImageSurface(readWhole(file), &error);
        ASSERT_TRUE(png) << error;
        const PixelSize size = drawnPictureSize(png->w, png->h, kDefaultWindowScale);
        const SurfacePtr scaled = scaledPicture(*png, size.width, size.height, &error);
        ASSERT_TRUE(scaled) << error;
        const std::filesystem::path copy = preparedPicturePath(file, kDefaultWindowScale);
        ASSERT_TRUE(std::filesystem::exists(copy)) << copy;
        const SurfacePtr prepared = decodeQoiSurface(readWhole(copy), &error);
        ASSERT_TRUE(prepared) << error;
        EXPECT_TRUE(samePixels(*prepared, *scaled));
        EXPECT_EQ(prepared->format->format == SDL_PIXELFORMAT_RGB888,
                  !SDL_ISPIXELFORMAT_ALPHA(png->format->format))
            << "opaque exactly when the PNG is";
    }
    EXPECT_GT(pictures, 100);
}

TEST(PreparedPictures, TheBuilderRefusesACopyWhereTheRendererWouldNotLook) {
    TemporaryDirectory folder;
    Texture picture;
    picture.width = picture.height = 8;
    picture.rgba.assign(8 * 8 * 4, 200);
    std::string error;
    ASSERT_TRUE(saveTexturePng(picture, folder.path() / "p.png", &error)) << error;
    const std::string builder = std::string(TIFFINORA_BIN_DIR) + "/tiffinora_picture_builder ";
    const std::string png = (folder.path() / "p.png").string();
    EXPECT_EQ(std::system((builder + png + " 540x960 " + (folder.path() / "p@540x960.qoi").string()).c_str()),
              0);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "p@540x960.qoi"));
    for (const std::string& wrong :
         {png + " 540x960 " + (folder.path() / "p@360x640.qoi").string(),
          png + " 540 " + (folder.path() / "p@540x960.qoi").string(), png + " 540x960"}) {
        EXPECT_NE(std::system((builder + wrong + " 2>/dev/null").c_str()), 0) << wrong;
    }
}

}  // namespace
}  // namespace engine
