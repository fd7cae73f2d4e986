/*
 * Draws scenes into a memory surface through SDL's software renderer, then reads that surface back
 * as single pixels or a PNG file. A failed setup leaves the object alive but not ok(), and render,
 * pixelAt and savePng check for that first.
 */
#include "platform/headless/offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/os/console_log.h"
#include "platform/ui/design_screen.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(ConsoleLog* log)
    : log_(log), box_(Letterbox::fit(kDesignWidth, kDesignHeight)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kDesignWidth, kDesignHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ != nullptr) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    if (renderer_ == nullptr) {
        if (log_ != nullptr) {
            log_->error(std::string("Cannot make the offscreen renderer: ") + SDL_GetError());
        }
        return;
    }
    sdl_ = std::make_unique<SdlRenderer>(renderer_, log_);
}

OffscreenRenderer::~OffscreenRenderer() {
    // Teardown runs in reverse of construction, since sdl_ was built on renderer_ and renderer_
    // draws into surface_.
    sdl_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

void OffscreenRenderer::render(const Scene& scene) {
    if (!ok()) {
        return;
    }
    sdl_->drawScene(scene, box_);
    // Presenting flushes SDL's queued draw commands into surface_, where pixelAt and savePng read
    // the result.
    SDL_RenderPresent(renderer_);
    sdl_->endFrame();
}

Color OffscreenRenderer::pixelAt(int x, int y) const {
    if (!ok() || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return {0, 0, 0, 0};
    }
    // The pitch counts bytes per row, so the row is found in bytes before pixels are indexed: at a
    // pitch of 2880, row 2 starts at byte 5760.
    const auto* row =
        static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool OffscreenRenderer::savePng(const std::filesystem::path& file) const {
    if (!ok()) {
        return false;
    }
    std::error_code ignored;
    if (file.has_parent_path()) {
        // A folder that cannot be made shows up as a failed save below, which logs it.
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        if (log_ != nullptr) {
            log_->error("Cannot write the screenshot " + file.string() + ": " + IMG_GetError());
        }
        return false;
    }
    return true;
}

}  // namespace engine
