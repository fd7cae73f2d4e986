#include "platform/desktop/window_icon.h"

#include <SDL.h>

namespace engine {

void setWindowIcon(SDL_Window* window, const Texture& picture) {
    const auto pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    if (window == nullptr || picture.width <= 0 || picture.height <= 0 || picture.rgba.size() < pixels * 4) {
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
