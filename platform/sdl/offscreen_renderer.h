#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/os/console_log.h"
#include "platform/scene/rect.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Scene;

// Draws the design screen at 720 x 1280 into memory with SDL's software renderer: no
// display, no video driver. Screenshots come from here, headless and on the desktop alike.
// The surface and the renderer are made at the first drawing, so a run that takes no
// screenshot allocates none; between screenshots it keeps only the pictures and texts that
// the last one showed.
class OffscreenRenderer {
  public:
    explicit OffscreenRenderer(ConsoleLog* log = nullptr);
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;
    ~OffscreenRenderer();

    // Makes the surface and the renderer if not made yet; false (with an error line, once)
    // when they cannot be made.
    bool ok();
    // Whether the surface and the renderer have been made.
    bool started() const { return renderer_ != nullptr; }
    // The scene, and `over` (a driver's own drawing) above it.
    void render(const Scene& scene, const DrawList& over = DrawList());
    // Writes what was rendered last as a PNG, all of it or the part inside `area` (design
    // units, cut to the screen); false (with an error line) when it cannot.
    bool savePng(const std::filesystem::path& file, std::optional<Rect> area = std::nullopt) const;

    // The drawing renderer, made if not made yet; for use once ok() is true.
    SdlRenderer& sdl();
    SDL_Surface* surface() const { return surface_; }
    // The colour of a pixel of what was rendered last, (0, 0) at the top left.
    Color pixelAt(int x, int y) const;
    const Letterbox& letterbox() const { return box_; }

  private:
    ConsoleLog ownLog_;  // the log when none was given: it prints nothing
    ConsoleLog& log_;
    bool failed_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> sdl_;
    Letterbox box_;
};

}  // namespace engine
