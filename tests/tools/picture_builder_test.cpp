/*
 * Checks the scaled QOI copies that stand beside the store's PNG pictures, and the program that
 * makes them. The first test walks the asset build's list, works out each copy's screen scale from
 * its file name, scales the PNG again in memory and compares the pixels. The second runs the
 * builder as a separate process on a small picture of its own and looks at the exit status. Both
 * rest on preparedPicturePath, the rule by which a copy is found: the first calls it directly, the
 * second meets it through the builder.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "platform/media/image.h"
#include "platform/media/picture_scaling.h"
#include "platform/media/qoi_reader.h"
#include "platform/media/resource_store.h"
#include "platform/os/whole_file.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/prepared_picture.h"
#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

// An unreadable file comes back as an empty string, just like an empty one.
std::string readWhole(const std::filesystem::path& file) {
    return readWholeFile(file).value_or("");
}

// Brings both pictures to ARGB8888 first, so that an opaque copy without an alpha channel can
// equal a picture that has one with every alpha at 255.
bool samePixels(SDL_Surface& a, SDL_Surface& b) {
    const SurfacePtr left(SDL_ConvertSurfaceFormat(&a, SDL_PIXELFORMAT_ARGB8888, 0));
    const SurfacePtr right(SDL_ConvertSurfaceFormat(&b, SDL_PIXELFORMAT_ARGB8888, 0));
    if (left->w != right->w || left->h != right->h) {
        return false;
    }
    for (int y = 0; y < left->h; ++y) {
        // Compares row by row and only width * 4 bytes of each, because the pitch may be larger
        // than that and the padding behind a row holds no pixels.
        if (std::memcmp(
                static_cast<const std::uint8_t*>(left->pixels) + static_cast<std::size_t>(y) * left->pitch,
                static_cast<const std::uint8_t*>(right->pixels) + static_cast<std::size_t>(y) * right->pitch,
                static_cast<std::size_t>(left->w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

// Every picture the asset build makes has its copy for the default window, and every copy (the
// window icon's at its own size too) holds exactly the pixels the renderer would make by scaling
// the PNG for that screen: drawing from it changes nothing on screen.
TEST(PreparedPictures, EveryPictureOfTheStoreHasItsCopyWithTheRenderersPixels) {
    const std::filesystem::path root = ResourceStore::defaultRoot();
    if (!std::filesystem::exists(root / "ui")) {
        GTEST_SKIP() << "the asset build has not run";
    }
    std::ifstream listing(std::filesystem::path(TIFFINORA_BIN_DIR).parent_path() / "assets-built.txt");
    ASSERT_TRUE(listing) << "the asset build lists what it made";
    // Paths compare by their spelling, so a copy counts as present only if the list writes its
    // folder the same way as the PNG's.
    std::set<std::filesystem::path> listed;
    for (std::string line; std::getline(listing, line);) {
        listed.insert(line);
    }
    int pictures = 0;
    int copies = 0;
    for (const std::filesystem::path& file : listed) {
        if (file.extension() == ".png") {
            ++pictures;
            // 0.75 is the scale of the default window: 540 / 720 and 960 / 1280 both give it.
            EXPECT_TRUE(listed.contains(preparedPicturePath(file, 0.75f)))
                << file << " has no copy for 540 x 960";
            continue;
        }
        if (file.extension() != ".qoi") {
            continue;
        }
        ++copies;
        SCOPED_TRACE(file.string());
        // "<name>@<W>x<H>.qoi" beside "<name>.png".
        const std::string stem = file.stem().string();
        // The last '@' is the one before the size, so a picture's own name may hold others. For
        // "p@540x960" the name is "p" and the size 540 by 960.
        const std::size_t at = stem.rfind('@');
        ASSERT_NE(at, std::string::npos);
        int width = 0, height = 0;
        ASSERT_EQ(std::sscanf(stem.c_str() + at + 1, "%dx%d", &width, &height), 2);
        const float scale = Letterbox::fit(width, height).scale;
        const std::filesystem::path png = file.parent_path() / (stem.substr(0, at) + ".png");
        // Going from the size to the scale and back to a path must end at this very file. A copy
        // under any other name would never be found by the renderer.
        ASSERT_EQ(preparedPicturePath(png, scale), file);
        std::string error;
        SurfacePtr picture = decodeImageSurface(readWhole(png), &error);
        ASSERT_TRUE(picture) << error;
        // A picture whose size does not change is only converted, not scaled, the same choice the
        // builder makes. Running it through the scaler here would compare against pixels made
        // another way.
        const PixelSize size = drawnPictureSize(picture->w, picture->h, scale);
        const SurfacePtr scaled =
            size.width == picture->w && size.height == picture->h
                ? SurfacePtr(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0))
                : scaledPicture(*picture, size.width, size.height, &error);
        ASSERT_TRUE(scaled) << error;
        const SurfacePtr prepared = decodeQoiSurface(readWhole(file), &error);
        ASSERT_TRUE(prepared) << error;
        EXPECT_TRUE(samePixels(*prepared, *scaled));
        EXPECT_EQ(prepared->format->format == SDL_PIXELFORMAT_RGB888,
                  !SDL_ISPIXELFORMAT_ALPHA(picture->format->format))
            << "opaque exactly when the PNG is";
    }
    // Keeps the test from passing on an empty or cut-off list, for which the loop above would have
    // nothing to object to.
    EXPECT_GT(pictures, 100);
    EXPECT_GT(copies, pictures) << "the icon's copy at its own size besides one a picture";
}

TEST(PreparedPictures, TheBuilderRefusesACopyWhereTheRendererWouldNotLook) {
    TemporaryDirectory folder;
    Texture picture;
    // 8 by 8 pixels of four bytes, all 200. The content does not matter here, only that it is a
    // readable PNG.
    picture.width = picture.height = 8;
    picture.rgba.assign(8 * 8 * 4, 200);
    std::string error;
    ASSERT_TRUE(saveTexturePng(picture, folder.path() / "p.png", &error)) << error;
    const std::string builder = std::string(TIFFINORA_BIN_DIR) + "/tiffinora_picture_builder ";
    const std::string png = (folder.path() / "p.png").string();
    // The proper call comes first: it shows that the picture and the builder work, so the refusals
    // below can only come from their arguments.
    EXPECT_EQ(std::system((builder + png + " 540x960 " + (folder.path() / "p@540x960.qoi").string()).c_str()),
              0);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "p@540x960.qoi"));
    // In turn: a copy named for another screen than the one asked for, a size without its height,
    // and a missing output path. The messages these calls print are expected and therefore
    // dropped.
    for (const std::string& wrong :
         {png + " 540x960 " + (folder.path() / "p@360x640.qoi").string(),
          png + " 540 " + (folder.path() / "p@540x960.qoi").string(), png + " 540x960"}) {
        EXPECT_NE(std::system((builder + wrong + " 2>/dev/null").c_str()), 0) << wrong;
    }
}

}  // namespace
}  // namespace engine
