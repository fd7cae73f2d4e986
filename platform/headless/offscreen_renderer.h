#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/desktop/letterbox.h"
#include "platform/desktop/sdl_renderer.h"
#include "platform/ui/rect.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class ConsoleLog;
class Scene;

// Draws the design screen at 720 x 1280 into memory with SDL's software renderer: no
// display, no video driver. Screenshots come from here, headless and on the desktop alike.
class OffscreenRenderer {
  public:
    explicit OffscreenRenderer(ConsoleLog* log = nullptr);
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;
    ~OffscreenRenderer();

    bool ok() const { return renderer_ != nullptr; }
    void render(const Scene& scene);
    // Writes what was rendered last as a PNG, all of it or the part inside `area` (design
    // units, cut to the screen); false (with an error line) when it cannot.
    bool savePng(const std::filesystem::path& file, std::optional<Rect> area = std::nullopt) const;

    SdlRenderer& sdl() { return *sdl_; }
    SDL_Surface* surface() const { return surface_; }
    // The colour of a pixel of what was rendered last, (0, 0) at the top left.
    Color pixelAt(int x, int y) const;
    const Letterbox& letterbox() const { return box_; }

  private:
    ConsoleLog* log_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> sdl_;
    Letterbox box_;
};

}  // namespace engine
