/*
 * Resizes a picture by blending the four source pixels around each output pixel's centre.
 * scaledPicture first tries scaledDirectly, which reads two byte layouts and does the blend in
 * integers. When that gives null, the source is widened to ARGB8888 and SDL stretches it. Either
 * way the result is a new surface that the caller owns.
 */
#include "platform/media/picture_scaling.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// A 24-bit RGB or 32-bit RGBA picture in one pass; null for another layout of pixels.
SurfacePtr scaledDirectly(const SDL_Surface& from, int width, int height) {
    const bool rgb = from.format->format == SDL_PIXELFORMAT_RGB24;
    if (!rgb && from.format->format != SDL_PIXELFORMAT_RGBA32) {
        return nullptr;
    }
    SurfacePtr to(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                 rgb ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888));
    if (!to) {
        return nullptr;
    }
    const int bytes = rgb ? 3 : 4;
    // Each output pixel's centre mapped into the source; 8 bits of fraction between two pixels.
    const auto sample = [](int i, int outSize, int inSize, int* first, int* weight) {
        // Stretching 2 pixels to 4 gives the positions 0, 0.25, 0.75 and 1. The last becomes
        // `first` 0 with weight 256 rather than `first` 1, so the pixel after `first` exists
        // whenever the source has two or more.
        const double at = std::clamp((i + 0.5) * inSize / outSize - 0.5, 0.0, inSize - 1.0);
        *first = std::min(static_cast<int>(at), inSize - 2 < 0 ? 0 : inSize - 2);
        *weight = static_cast<int>(std::lround((at - *first) * 256));
    };
    // The columns are the same for every row, so they are worked out once.
    std::vector<int> columns(static_cast<std::size_t>(width)), columnWeights(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        sample(x, width, from.w, &columns[static_cast<std::size_t>(x)],
               &columnWeights[static_cast<std::size_t>(x)]);
    }
    // A source one pixel wide has no right neighbour: a step of 0 reads the same pixel twice, as
    // `bottom` does for a source one row high.
    const int nextColumn = from.w > 1 ? bytes : 0;
    for (int y = 0; y < height; ++y) {
        int row = 0, rowWeight = 0;
        sample(y, height, from.h, &row, &rowWeight);
        const auto* top = static_cast<const Uint8*>(from.pixels) + static_cast<std::size_t>(row) * from.pitch;
        const auto* bottom = from.h > 1 ? top + from.pitch : top;
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) +
                                              static_cast<std::size_t>(y) * to->pitch);
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(columns[static_cast<std::size_t>(x)]) * bytes;
            const int wx = columnWeights[static_cast<std::size_t>(x)];
            const auto channel = [&](int c) {
                const int upper = top[at + c] * (256 - wx) + top[at + nextColumn + c] * wx;
                const int lower = bottom[at + c] * (256 - wx) + bottom[at + nextColumn + c] * wx;
                // The four weights sum to 65536, so adding 32768 before the shift rounds to
                // nearest. Four channels of 255 give at most 16744448, which fits an int and
                // shifts back to 255.
                return static_cast<Uint32>((upper * (256 - rowWeight) + lower * rowWeight + 32768) >> 16);
            };
            const Uint32 alpha = rgb ? 0xffu : channel(3);
            out[x] = (alpha << 24) | (channel(0) << 16) | (channel(1) << 8) | channel(2);
        }
    }
    return to;
}

}  // namespace

SurfacePtr scaledPicture(SDL_Surface& from, int width, int height, std::string* error) {
    // Null can also mean that the output surface could not be made; the path below then tries
    // again and reports the reason.
    if (SurfacePtr scaled = scaledDirectly(from, width, height)) {
        return scaled;
    }
    // SDL's linear stretch takes 32-bit pixels.
    const SurfacePtr wide(SDL_ConvertSurfaceFormat(&from, SDL_PIXELFORMAT_ARGB8888, 0));
    SurfacePtr scaled(wide ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, wide->format->format)
                           : nullptr);
    if (!wide || !scaled || SDL_SoftStretchLinear(wide.get(), nullptr, scaled.get(), nullptr) != 0) {
        *error = std::string("cannot scale the picture: ") + SDL_GetError();
        return nullptr;
    }
    return scaled;
}

}  // namespace engine
