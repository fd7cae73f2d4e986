#pragma once

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace bench {

// The bare SDL2 program of the busy-frame benchmark: a software renderer on a 720 x 1280
// memory surface drawing the busy screen's 200 blended sprites, each scaled from one
// 128-pixel texture to its size, as a program without our engine would.
class BareBusyFrame {
  public:
    BareBusyFrame();
    ~BareBusyFrame();
    BareBusyFrame(const BareBusyFrame&) = delete;
    BareBusyFrame& operator=(const BareBusyFrame&) = delete;

    void drawFrame();
    SDL_Surface* surface() const { return surface_; }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* textures_[4] = {};
};

}  // namespace bench
