#include "platform/desktop/window_icon.h"

#include <SDL.h>

#include "platform/media/resource_store.h"

namespace engine {

void setWindowIcon(SDL_Window* window, const Texture& given) {
    // A store picture keeps its pixels in its file: they are decoded for the icon alone.
    TextureHandle decoded;
    if (!given.inMemory() && !given.file.empty()) {
        decoded = loadTextureFile(given.file, nullptr);
    }
    const Texture& picture = decoded ? *decoded : given;
    if (window == nullptr || !picture.inMemory()) {
        return;
    }
    // SDL copies the pixels into the window system's own icon, so the surface is only a view.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                           picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

}  // namespace engine
