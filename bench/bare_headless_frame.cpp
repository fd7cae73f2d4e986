// The bare SDL2 program of the headless measurements: SDL's software renderer on a 720 x 1280
// memory surface (no video driver, as the game's headless driver), one line of text and six
// rectangles drawn, one frame presented; with a file name as its argument it saves that
// frame as a PNG, as the game's `screenshot` does.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

int main(int argc, char** argv) {
    const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        return 1;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
    TTF_Font* face = TTF_OpenFont(font, 36);
    if (renderer == nullptr || face == nullptr) {
        return 1;
    }
    SDL_Surface* text = TTF_RenderUTF8_Blended(face, "Tiffinora", SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_SetRenderDrawColor(renderer, 40, 40, 80, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect where{(720 - text->w) / 2, (1280 - text->h) / 2, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_SetRenderDrawColor(renderer, 230, 120, 60, 255);
    for (int i = 0; i < 6; ++i) {
        const SDL_Rect box{40 + i * 110, 900, 80, 80};
        SDL_RenderFillRect(renderer, &box);
    }
    SDL_RenderPresent(renderer);
    if (argc > 1 && IMG_SavePNG(target, argv[1]) != 0) {
        return 1;
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    TTF_CloseFont(face);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
