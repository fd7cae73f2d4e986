// Loaded with LD_PRELOAD into a program the first-frame benchmarks start: the first time the
// program presents a frame (SDL_RenderPresent, SDL_UpdateWindowSurface(Rects) or
// SDL_GL_SwapWindow), the frame is presented, one byte is written to the file descriptor
// named by FIRST_PRESENT_FD and the process ends at once with status 0. So the game and
// the bare SDL2 programs are all ended at the same point, their teardown not counted, and
// their peak memory is what they held to show one frame.
//
// With FIRST_PRESENT_TRACE set to the start's CLOCK_MONOTONIC time in nanoseconds, it also
// writes to standard error when the steps of a start begin and end (milliseconds since
// then): the libraries loaded, SDL's subsystems, the window, the renderer, the audio device,
// each picture decoded (a PNG or JPEG read, or a prepared copy's texture locked and unlocked)
// and the font opened. That is the first-frame breakdown of bench/README.md.
// FIRST_PRESENT_SMAPS names a file for the memory map at the present.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace {

template <class Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Milliseconds since the start the trace was given; negative without one.
double sinceStart() {
    static const char* start = std::getenv("FIRST_PRESENT_TRACE");
    if (start == nullptr) {
        return -1;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec) - std::atof(start)) /
           1e6;
}

void trace(const char* what, double from) {
    const double now = sinceStart();
    if (now >= 0) {
        std::fprintf(stderr, "first-present: %8.2f %8.2f ms %s\n", from, now, what);
    }
}

// Runs `name` of the next library with `args` and traces how long it took.
template <class Result, class... Args>
Result traced(const char* name, Args... args) {
    const double from = sinceStart();
    const auto function = real<Result (*)(Args...)>(name);
    if constexpr (std::is_void_v<Result>) {
        function(args...);
        trace(name, from);
    } else {
        const Result result = function(args...);
        trace(name, from);
        return result;
    }
}

__attribute__((constructor)) void loaded() {
    trace("libraries loaded, main() next", 0);
}

// With the trace, what the process holds at its first present: peak, heap and the like,
// mapped files.
void traceMemory() {
    if (sinceStart() < 0) {
        return;
    }
    std::FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmHWM", 5) == 0 || std::strncmp(line, "RssAnon", 7) == 0 ||
            std::strncmp(line, "RssFile", 7) == 0 || std::strncmp(line, "Threads", 7) == 0) {
            std::fprintf(stderr, "first-present: %s", line);
        }
    }
    if (status != nullptr) {
        std::fclose(status);
    }
}

// With FIRST_PRESENT_SMAPS set to a file name, the process's memory map at its first present,
// each mapping with what of it is resident (/proc/self/smaps), is copied there.
void copyMemoryMap() {
    const char* target = std::getenv("FIRST_PRESENT_SMAPS");
    if (target == nullptr) {
        return;
    }
    std::FILE* from = std::fopen("/proc/self/smaps", "r");
    std::FILE* to = std::fopen(target, "w");
    char block[4096];
    std::size_t read = 0;
    while (from != nullptr && to != nullptr && (read = std::fread(block, 1, sizeof block, from)) > 0) {
        std::fwrite(block, 1, read, to);
    }
    for (std::FILE* file : {from, to}) {
        if (file != nullptr) {
            std::fclose(file);
        }
    }
}

// Tells the benchmark the frame is shown and ends the process.
[[noreturn]] void presented(bool failed) {
    trace("presented", sinceStart());
    traceMemory();
    copyMemoryMap();
    const char* fd = std::getenv("FIRST_PRESENT_FD");
    const char byte = '!';
    if (fd != nullptr && write(std::atoi(fd), &byte, 1) != 1) {
        _exit(2);
    }
    _exit(failed ? 3 : 0);
}

}  // namespace

extern "C" {

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Rect;
struct SDL_Texture;
struct SDL_RWops;
struct SDL_Surface;
struct SDL_AudioSpec;
struct _TTF_Font;

#define TRACED(Result, name, parameters, ...)                       \
    __attribute__((visibility("default"))) Result name parameters { \
        return traced<Result>(#name __VA_OPT__(, ) __VA_ARGS__);    \
    }
TRACED(int, SDL_InitSubSystem, (unsigned flags), flags)
TRACED(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, unsigned flags), title,
       x, y, w, h, flags)
TRACED(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, unsigned flags), window, index,
       flags)
TRACED(unsigned, SDL_OpenAudioDevice,
       (const char* device, int capture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained, int changes),
       device, capture, desired, obtained, changes)
// A picture prepared for the window's size is decoded into its locked texture: the lock and
// the unlock bracket its decoding.
TRACED(int, SDL_LockTexture, (SDL_Texture * texture, const SDL_Rect* rect, void** pixels, int* pitch),
       texture, rect, pixels, pitch)
TRACED(void, SDL_UnlockTexture, (SDL_Texture * texture), texture)
TRACED(SDL_Surface*, IMG_LoadPNG_RW, (SDL_RWops * source), source)
TRACED(SDL_Surface*, IMG_LoadJPG_RW, (SDL_RWops * source), source)
TRACED(_TTF_Font*, TTF_OpenFont, (const char* file, int size), file, size)
#undef TRACED

__attribute__((visibility("default"))) void SDL_RenderPresent(SDL_Renderer* renderer) {
    real<void (*)(SDL_Renderer*)>("SDL_RenderPresent")(renderer);
    presented(false);
}

__attribute__((visibility("default"))) int SDL_UpdateWindowSurface(SDL_Window* window) {
    presented(real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface")(window) != 0);
}

__attribute__((visibility("default"))) int SDL_UpdateWindowSurfaceRects(SDL_Window* window,
                                                                        const SDL_Rect* rects, int count) {
    presented(real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects")(window, rects,
                                                                                               count) != 0);
}

__attribute__((visibility("default"))) void SDL_GL_SwapWindow(SDL_Window* window) {
    real<void (*)(SDL_Window*)>("SDL_GL_SwapWindow")(window);
    presented(false);
}

}  // extern "C"
