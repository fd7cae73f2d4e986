#pragma once

#include <SDL_image.h>

#include <string>

namespace engine {

// SDL2_image, opened with dlopen when a PNG or JPEG is first decoded or saved rather than mapped
// at start-up: with its TIFF, WebP, JPEG and LERC libraries it is half a MiB of every start's
// memory, and a start in the window's default size decodes none (its pictures come ready-scaled,
// as QOI, which the game reads itself). The browser build links it. Each entry has the type of
// the function it stands for, so calls through it are checked against the header we build with.
// Its errors are SDL's (IMG_GetError is SDL_GetError).
struct ImageLibrary {
    // The process's one copy, opened with its PNG and JPEG decoders started by the first caller
    // (thread-safely: their start is not safe from two threads at once) and kept for the life
    // of the process; null with the reason in `error`, on every call, when the library or one of
    // its entries is missing.
    static const ImageLibrary* shared(std::string* error);

    decltype(&::IMG_Init) Init = nullptr;
    decltype(&::IMG_LoadPNG_RW) LoadPNG_RW = nullptr;
    decltype(&::IMG_LoadJPG_RW) LoadJPG_RW = nullptr;
    decltype(&::IMG_SavePNG) SavePNG = nullptr;
};

}  // namespace engine
