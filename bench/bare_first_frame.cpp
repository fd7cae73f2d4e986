// The bare SDL2 program of the first-frame benchmark: starts SDL's audio and opens the default
// output device (as the game's audio server does), opens a 540 x 960 window with SDL's
// software renderer (the fastest path on a machine without a GPU, where an accelerated one
// is a software OpenGL), draws one line of text and six rectangles and presents one frame,
// then writes one byte to standard output and ends (the first-frame benchmark ends it at the
// present itself, through its preload shim).
// Given a number of seconds after the font, it rests that long before it ends, sleeping in
// SDL_WaitEventTimeout as an idle window does: the floor of an idle window's cost.
#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>

int main(int argc, char** argv) {
    const char* font = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        return 1;
    }
    // No device (no sound card) is no failure: the game plays silent then.
    SDL_AudioDeviceID audio = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec wanted{};
        wanted.freq = 44100;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = 1024;
        audio = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    TTF_Font* face = TTF_OpenFont(font, 36);
    if (renderer == nullptr || face == nullptr) {
        return 1;
    }
    SDL_Surface* text = TTF_RenderUTF8_Blended(face, "Tiffinora", SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_SetRenderDrawColor(renderer, 40, 40, 80, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect where{(540 - text->w) / 2, (960 - text->h) / 2, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_SetRenderDrawColor(renderer, 230, 120, 60, 255);
    for (int i = 0; i < 6; ++i) {
        const SDL_Rect box{40 + i * 80, 700, 60, 60};
        SDL_RenderFillRect(renderer, &box);
    }
    SDL_RenderPresent(renderer);
    const char presented = '!';
    if (write(STDOUT_FILENO, &presented, 1) != 1) {
        return 1;
    }
    const Uint64 restUntil = SDL_GetTicks64() + static_cast<Uint64>(argc > 2 ? SDL_atof(argv[2]) * 1000 : 0);
    for (Uint64 now = SDL_GetTicks64(); now < restUntil; now = SDL_GetTicks64()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(restUntil - now)) != 0 && event.type == SDL_QUIT) {
            break;
        }
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    TTF_CloseFont(face);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    if (audio != 0) {
        SDL_CloseAudioDevice(audio);
    }
    TTF_Quit();
    SDL_Quit();
    return 0;
}
