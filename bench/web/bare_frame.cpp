// The browser's baseline for the web build's first-frame figure: a bare SDL2 program that
// opens the page's canvas at the device's pixel density, clears it once through WebGL and
// presents, then tells the page (as the game's driver does after its first frame). Built and
// measured by scripts/web-bench.

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    double width = 0, height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, static_cast<int>(width),
                         static_cast<int>(height), SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (window == nullptr || renderer == nullptr) {
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 44, 27, 71, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    EM_ASM({ window.tiffinoraFirstFrameMs = performance.now(); });
    return 0;
}
