// The bare SDL2 program of the animated-screen benchmark: the main menu's background with its
// two pulsing pictures (the logo, 600 x 240 at (0, 390), to 1.04; the play button, 240 x 240
// at (0, 30), to 1.08; each half a second up and half a second down, linearly), in a
// 540 x 960 window drawn by SDL's software renderer and presented through the window's
// surface, 60 frames a second, for SECONDS seconds.
//   bare_pulse ASSETS SECONDS dirty   redraws and presents only the rectangles the pictures
//                                     covered in the last frame or cover in this one
//   bare_pulse ASSETS SECONDS full    redraws and presents the whole window every frame
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kScale = kWidth / 720.0f;  // the design screen's 720 x 1280 in the window

struct Pulsing {
    SDL_Texture* texture;
    float x, y, width, height;  // design units: centre (y up from the screen's centre) and size
    float big;
    SDL_Rect at(double seconds) const {
        const double phase = std::fmod(seconds, 1.0);
        const double scale = 1 + (big - 1) * (phase < 0.5 ? phase * 2 : (1 - phase) * 2);
        const float w = static_cast<float>(width * scale) * kScale;
        const float h = static_cast<float>(height * scale) * kScale;
        const float cx = kWidth * 0.5f + x * kScale;
        const float cy = kHeight * 0.5f - y * kScale;
        return {static_cast<int>(std::lround(cx - w / 2)), static_cast<int>(std::lround(cy - h / 2)),
                static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    }
};

SDL_Texture* load(SDL_Renderer* renderer, const std::string& file, int width, int height) {
    SDL_Surface* decoded = IMG_Load(file.c_str());
    if (decoded == nullptr) {
        return nullptr;
    }
    // Scaled once to the drawn size, as the game's renderer keeps its pictures.
    SDL_Surface* wide = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SoftStretchLinear(wide, nullptr, scaled, nullptr);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, scaled);
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(wide);
    SDL_FreeSurface(decoded);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        SDL_Log("usage: bare_pulse ASSETS SECONDS dirty|full");
        return 2;
    }
    const std::string assets = argv[1];
    const double seconds = SDL_atof(argv[2]);
    const bool dirty = std::string(argv[3]) == "dirty";
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (renderer == nullptr) {
        return 1;
    }
    SDL_Texture* background = load(renderer, assets + "/bg/menu.png", kWidth, kHeight);
    Pulsing pictures[] = {
        {load(renderer, assets + "/ui/logo.png", 450, 180), 0, 390, 600, 240, 1.04f},
        {load(renderer, assets + "/ui/button_play.png", 180, 180), 0, 30, 240, 240, 1.08f},
    };
    if (background == nullptr || pictures[0].texture == nullptr || pictures[1].texture == nullptr) {
        return 1;
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency; };
    SDL_Rect last[2] = {pictures[0].at(0), pictures[1].at(0)};
    bool first = true;
    for (double next = 0; now() < seconds; next += 1.0 / 60) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                return 0;
            }
        }
        const double t = now();
        if (dirty && !first) {
            SDL_Rect areas[2];
            for (int i = 0; i < 2; ++i) {
                const SDL_Rect at = pictures[i].at(t);
                SDL_UnionRect(&last[i], &at, &areas[i]);
                last[i] = at;
                SDL_RenderSetClipRect(renderer, &areas[i]);
                SDL_RenderCopy(renderer, background, nullptr, nullptr);
                for (const Pulsing& picture : pictures) {
                    const SDL_Rect where = picture.at(t);
                    SDL_RenderCopy(renderer, picture.texture, nullptr, &where);
                }
            }
            SDL_RenderFlush(renderer);
            SDL_UpdateWindowSurfaceRects(window, areas, 2);
        } else {
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_RenderCopy(renderer, background, nullptr, nullptr);
            for (int i = 0; i < 2; ++i) {
                last[i] = pictures[i].at(t);
                SDL_RenderCopy(renderer, pictures[i].texture, nullptr, &last[i]);
            }
            SDL_RenderPresent(renderer);
            first = false;
        }
        const double wait = next + 1.0 / 60 - now();
        if (wait > 0) {
            SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
