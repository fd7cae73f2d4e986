#pragma once

#include <filesystem>

#include "platform/media/image.h"

namespace engine {

// A picture's size in output pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
};

// The pixel size of a picture of width x height design units drawn at `scale` pixels a unit
// (never less than a pixel a side): the size a renderer decodes it at.
PixelSize drawnPictureSize(int width, int height, float scale);

// The design screen drawn at `scale`, in whole pixels: 540 x 960 for the desktop's default window.
PixelSize screenAtScale(float scale);

// Where the asset build keeps a copy of the store's picture `file` (a PNG) made ahead at the
// size it is drawn on a screen at `scale`: beside it, named for the design screen's pixel size
// there ("bg/menu.png" drawn at 0.75 is "bg/menu@540x960.qoi"). A QOI picture decodes many times
// faster than the PNG and needs no scaling after; a renderer drawing at another scale, or finding
// no copy, decodes and scales the PNG.
std::filesystem::path preparedPicturePath(const std::filesystem::path& file, float scale);

// The prepared copy in `file` when it is one of exactly width x height pixels that decodes
// whole (decodeQoiSurface's layout); else null. A copy that is not sound is passed over for
// the picture itself, which says what is wrong with it if anything is.
SurfacePtr readPreparedPicture(const std::filesystem::path& file, int width, int height);

}  // namespace engine
