/*
 * Reads one pixel of an SDL window back from the X server and splits it into red, green and blue.
 * Any failure up to fetching the image returns the default colour.
 */
#include "tests/platform/desktop/shown_pixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace engine::testing {

ShownColour shownAt(SDL_Window* window, int x, int y) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    // SDL's own libX11, mapped already: the test program links no X library itself.
    void* const x11 = SDL_LoadObject("libX11.so.6");
    using GetImage = XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
    const auto getImage =
        x11 != nullptr ? reinterpret_cast<GetImage>(SDL_LoadFunction(x11, "XGetImage")) : nullptr;
    XImage* const image = getImage != nullptr ? getImage(info.info.x11.display, info.info.x11.window, x, y, 1,
                                                         1, AllPlanes, ZPixmap)
                                              : nullptr;
    if (image == nullptr) {
        return {};
    }
    // The fetched image is 1 by 1, so its only pixel is at 0, 0 wherever x and y were.
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // For example, 0xFF8000 gives 255, 128, 0.
    return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
            static_cast<int>(pixel & 0xff)};
}

}  // namespace engine::testing
