// Makes the copy of one of the store's pictures that a screen of some size draws: the picture
// scaled as the renderer scales it for that screen, written as QOI where the renderer looks for
// it (platform/sdl/prepared_picture.h). Run by assets/CMakeLists.txt for every picture.
//
//   tiffinora_picture_builder PICTURE.png WIDTHxHEIGHT OUT.qoi
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "platform/media/image.h"
#include "platform/media/picture_scaling.h"
#include "platform/os/whole_file.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/prepared_picture.h"
#include "tools/asset_builders/qoi_writer.h"

namespace {

// Returns the exit status, so main can report and leave in one statement.
int fail(const std::string& what) {
    std::fprintf(stderr, "tiffinora_picture_builder: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        return fail("usage: tiffinora_picture_builder PICTURE.png WIDTHxHEIGHT OUT.qoi");
    }
    const std::filesystem::path picture = argv[1];
    const std::filesystem::path out = argv[3];
    int screenWidth = 0, screenHeight = 0;
    char end = 0;
    // The extra %c catches anything behind the size: "540x960" fills two values, "540x960a" three,
    // and only two are accepted.
    if (std::sscanf(argv[2], "%dx%d%c", &screenWidth, &screenHeight, &end) != 2 || screenWidth <= 0 ||
        screenHeight <= 0) {
        return fail(std::string("not a screen size (WIDTHxHEIGHT): ") + argv[2]);
    }
    const float scale = engine::Letterbox::fit(screenWidth, screenHeight).scale;
    const std::filesystem::path expected = engine::preparedPicturePath(picture, scale);
    // Both paths are normalised by their text alone, so "a/./p.png" and "a/p.png" count as the
    // same place. This comes before any file is opened, so a refused call writes nothing.
    if (out.lexically_normal() != expected.lexically_normal()) {
        return fail("the renderer looks for this copy at " + expected.string() + ", not " + out.string());
    }
    const std::optional<std::string> bytes = engine::readWholeFile(picture);
    if (!bytes) {
        return fail("cannot read " + picture.string());
    }
    std::string error;
    engine::SurfacePtr decoded = engine::decodeImageSurface(*bytes, &error);
    if (!decoded) {
        return fail(picture.string() + ": " + error);
    }
    const engine::PixelSize size = engine::drawnPictureSize(decoded->w, decoded->h, scale);
    // At an unchanged size the pixels are only converted. A palette may hold transparent entries
    // though its format has no alpha channel, so such pictures get ARGB8888 as well; only the
    // others can do without alpha.
    engine::SurfacePtr drawn =
        size.width == decoded->w && size.height == decoded->h
            ? engine::SurfacePtr(SDL_ConvertSurfaceFormat(
                  decoded.get(),
                  SDL_ISPIXELFORMAT_ALPHA(decoded->format->format) || decoded->format->palette != nullptr
                      ? SDL_PIXELFORMAT_ARGB8888
                      : SDL_PIXELFORMAT_RGB888,
                  0))
            : engine::scaledPicture(*decoded, size.width, size.height, &error);
    if (!drawn) {
        // The plain conversion does not fill `error`, so an empty one means that SDL holds the
        // reason.
        return fail(picture.string() + ": " + (error.empty() ? SDL_GetError() : error));
    }
    const std::string encoded = assets::encodeQoi(*drawn);
    std::ofstream written(out, std::ios::binary | std::ios::trunc);
    // An empty result means the encoder refused the surface. The flush brings out errors such as a
    // full disk while they can still change the exit status; the stream's destructor would swallow
    // them and the build would go on with a cut-off copy.
    if (encoded.empty() || !written.write(encoded.data(), static_cast<std::streamsize>(encoded.size())) ||
        !written.flush()) {
        return fail("cannot write " + out.string());
    }
    return 0;
}
