#include "platform/sdl/prepared_picture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/design_screen.h"

namespace engine {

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

}  // namespace engine
