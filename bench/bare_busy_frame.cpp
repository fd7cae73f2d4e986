/*
 * Draws the busy screen with plain SDL calls into a surface in memory. The constructor builds the
 * surface, its renderer and four coloured textures once, so drawFrame only clears, copies and
 * presents.
 */
#include "bench/bare_busy_frame.h"

#include <SDL.h>

#include "bench/bench_sprites.h"
#include "platform/ui/design_screen.h"

namespace bench {

namespace {
constexpr std::uint8_t kColours[4][3] = {{230, 80, 70}, {250, 190, 60}, {90, 190, 110}, {80, 150, 230}};
}

BareBusyFrame::BareBusyFrame() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, engine::kDesignScreen.width, engine::kDesignScreen.height,
                                              32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    for (int i = 0; i < 4; ++i) {
        std::vector<std::uint8_t> pixels =
            blobPixels(kSourceSize, kColours[i][0], kColours[i][1], kColours[i][2]);
        // This surface borrows the vector's memory, so it must be freed before `pixels` goes out
        // of scope; the texture keeps its own copy.
        SDL_Surface* blob = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSourceSize, kSourceSize, 32,
                                                               kSourceSize * 4, SDL_PIXELFORMAT_RGBA32);
        textures_[i] = SDL_CreateTextureFromSurface(renderer_, blob);
        SDL_SetTextureBlendMode(textures_[i], SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(blob);
    }
}

BareBusyFrame::~BareBusyFrame() {
    // Textures go before their renderer, and the renderer before the surface it draws into.
    for (SDL_Texture* texture : textures_) {
        SDL_DestroyTexture(texture);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void BareBusyFrame::drawFrame() {
    static const std::vector<SpritePlacement> placements = busyPlacements();
    SDL_SetRenderDrawColor(renderer_, 250, 240, 220, 255);
    SDL_RenderClear(renderer_);
    int i = 0;
    for (const SpritePlacement& p : placements) {
        // Turns a centre into a top-left corner: x 100 with size 65 gives 100 - 32 = 68.
        const SDL_Rect target{p.x - p.size / 2, p.y - p.size / 2, p.size, p.size};
        SDL_RenderCopy(renderer_, textures_[i++ % 4], nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace bench
