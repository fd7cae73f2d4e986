#include "platform/desktop/window_icon.h"

#include <SDL.h>

#include "platform/media/image.h"
#include "platform/media/resource_store.h"
#include "platform/sdl/prepared_picture.h"

namespace engine {

void setWindowIcon(SDL_Window* window, const Texture& given) {
    if (window == nullptr) {
        return;
    }
    // SDL copies the pixels into the window system's own icon, so a surface is only a view.
    SurfacePtr surface;
    TextureHandle decoded;
    if (given.inMemory()) {
        surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(given.rgba.data()),
                                                         given.width, given.height, 32, given.width * 4,
                                                         SDL_PIXELFORMAT_RGBA32));
    } else if (!given.file.empty()) {
        // A store picture keeps its pixels in its file: they are decoded for the icon alone, from
        // the copy at its own size that the asset build prepares (no picture library to open)
        // when there is one, else from the file.
        surface = readPreparedPicture(preparedPicturePath(given.file, 1.0f), given.width, given.height);
        if (!surface && (decoded = loadTextureFile(given.file, nullptr))) {
            setWindowIcon(window, *decoded);
            return;
        }
    }
    if (surface) {
        SDL_SetWindowIcon(window, surface.get());
    }
}

}  // namespace engine
