/*
 * Works out the pixel size a picture is drawn at, and finds and reads a copy made ahead at that
 * size. The copy's name depends on the screen's size at the scale, while its header must match the
 * picture's own drawn size.
 */
#include "platform/sdl/prepared_picture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/media/qoi_reader.h"
#include "platform/os/whole_file.h"

#include "platform/ui/design_screen.h"

namespace engine {

// Sides are rounded to the nearest pixel: 101 x 33 at 0.75 gives 76 x 25, and 1 x 1 at 0.3 gives 1
// x 1 rather than nothing.
PixelSize drawnPictureSize(int width, int height, float scale) {
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)))};
}

PixelSize screenAtScale(float scale) {
    return {static_cast<int>(std::lround(kDesignScreen.width * scale)),
            static_cast<int>(std::lround(kDesignScreen.height * scale))};
}

std::filesystem::path preparedPicturePath(const std::filesystem::path& file, float scale) {
    const PixelSize screen = screenAtScale(scale);
    std::filesystem::path prepared = file;
    prepared.replace_filename(file.stem().string() + "@" + std::to_string(screen.width) + "x" +
                              std::to_string(screen.height) + ".qoi");
    return prepared;
}

SurfacePtr readPreparedPicture(const std::filesystem::path& file, int width, int height) {
    const std::optional<std::string> bytes = readWholeFile(file);
    QoiHeader header;
    // The header is compared first, so a copy of the wrong size is turned down without decoding
    // its pixels.
    if (!bytes || !readQoiHeader(*bytes, &header, nullptr) || header.width != width ||
        header.height != height) {
        return nullptr;
    }
    return decodeQoiSurface(*bytes, nullptr);
}

}  // namespace engine
