/*
 * Renders a scene into a memory surface and reads the result back, as single pixels or as a PNG.
 * ok() builds the surface, the SDL renderer on it and the SdlRenderer on that, in this order, and
 * render() calls it first. pixelAt() and savePng() read the surface directly and build nothing, so
 * before the first successful set-up they return transparent black and false.
 */
#include "platform/sdl/offscreen_renderer.h"

#include <SDL.h>

#include "platform/media/image_library.h"
#include "platform/os/console_log.h"
#include "platform/ui/design_screen.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(ConsoleLog* log)
    : log_(log != nullptr ? *log : ownLog_),
      box_(Letterbox::fit(kDesignScreen.width, kDesignScreen.height)) {}

bool OffscreenRenderer::ok() {
    // Set-up is tried once: after a failure failed_ keeps later calls from trying, and logging,
    // again.
    if (renderer_ != nullptr || failed_) {
        return renderer_ != nullptr;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kDesignScreen.width, kDesignScreen.height, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_ != nullptr) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    // A missing surface leaves renderer_ null as well, so this one check covers both failures.
    if (renderer_ == nullptr) {
        failed_ = true;
        log_.error(std::string("Cannot make the offscreen renderer: ") + SDL_GetError());
        return false;
    }
    sdl_ = std::make_unique<SdlRenderer>(renderer_, &log_);
    // Screenshots are few and far apart: what the last one did not show is given back.
    sdl_->unusedFrames = 1;
    return true;
}

SdlRenderer& OffscreenRenderer::sdl() {
    ok();
    return *sdl_;
}

OffscreenRenderer::~OffscreenRenderer() {
    // The SdlRenderer destroys its textures through SDL's renderer, and that renderer draws into
    // the surface, so they are torn down in the reverse order of their making.
    sdl_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

void OffscreenRenderer::render(const Scene& scene, const DrawList& over) {
    if (!ok()) {
        return;
    }
    // drawScene clears the picture before it draws, while drawList does not, so `over` lands on
    // top of the scene and must come second.
    sdl_->drawScene(scene, box_);
    if (!over.commands().empty()) {
        sdl_->drawList(over, box_);
    }
    // Presenting carries out drawing commands that SDL may still hold in a batch; the surface is
    // complete only after it.
    SDL_RenderPresent(renderer_);
    // Counts the frame and frees unused textures. With unusedFrames at 1, a picture drawn in frame
    // 5 is kept when that frame ends (6 - 5 = 1) and freed at the end of frame 6 if it was not
    // drawn again (7 - 5 = 2).
    sdl_->endFrame();
}

Color OffscreenRenderer::pixelAt(int x, int y) const {
    if (!started() || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return {0, 0, 0, 0};
    }
    // The pitch is a row's length in bytes, padding included, so the row is found in bytes before
    // the pixels are read as 32-bit values.
    const auto* row =
        static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool OffscreenRenderer::savePng(const std::filesystem::path& file, std::optional<Rect> area) const {
    if (!started()) {
        return false;
    }
    // An error here is not reported by itself: if the folder is missing, writing the PNG fails
    // below and is logged there.
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    // Stays null when no area is given, and then the whole surface is written.
    SDL_Surface* cut = nullptr;
    if (area) {
        // Design y grows upwards, pixels count downwards: the top-left corner is (xMin, yMax).
        const Vec2 topLeft = box_.toPixels({area->xMin, area->yMax});
        const Vec2 bottomRight = box_.toPixels({area->xMax, area->yMin});
        // At one pixel per unit on the 720 x 1280 screen, an area with x from -100 to 100 and y
        // from -50 to 200 starts at pixel (260, 440) and is 200 wide and 250 high.
        SDL_Rect part{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                      static_cast<int>(bottomRight.x - topLeft.x),
                      static_cast<int>(bottomRight.y - topLeft.y)};
        const SDL_Rect whole{0, 0, surface_->w, surface_->h};
        SDL_Rect inside;
        if (SDL_IntersectRect(&part, &whole, &inside) == SDL_FALSE) {
            log_.error("Cannot write the picture " + file.string() + ": its area is off the screen");
            return false;
        }
        cut = SDL_CreateRGBSurfaceWithFormat(0, inside.w, inside.h, 32, SDL_PIXELFORMAT_ARGB8888);
        // A copy of the pixels as they are, not blended over the new surface's blank ones.
        SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
        if (cut == nullptr || SDL_BlitSurface(surface_, &inside, cut, nullptr) != 0) {
            log_.error("Cannot write the picture " + file.string() + ": " + SDL_GetError());
            SDL_FreeSurface(cut);
            return false;
        }
    }
    std::string error;
    const ImageLibrary* images = ImageLibrary::shared(&error);
    // SavePNG returns 0 on success. Without the image library the reason is in `error`, otherwise
    // in SDL's own error text.
    const bool written =
        images != nullptr && images->SavePNG(cut != nullptr ? cut : surface_, file.c_str()) == 0;
    SDL_FreeSurface(cut);
    if (!written) {
        log_.error("Cannot write the screenshot " + file.string() + ": " +
                   (images != nullptr ? SDL_GetError() : error));
    }
    return written;
}

}  // namespace engine
