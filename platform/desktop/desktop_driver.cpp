// Sections, in order (each begins with a "// --- name ---" line):
//   helpers              the GL renderer's name, the frame interval, making the renderer
//   opening and closing  the window hidden until its renderer is made
//   the driver           services, pictures folder, letterboxes, what tests ask of the window
//   frames               timing, waiting, resting
//   input                events to frame input (platform/sdl/sdl_input), gamepads, pause
//   drawing              presenting what changed (in memory, only where), screenshots

#include "platform/desktop/desktop_driver.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string_view>
#include <thread>

#include "platform/ads/sandbox_ad_services.h"
#include "platform/desktop/window_icon.h"
#include "platform/os/console_log.h"
#include "platform/os/user_directories.h"
#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/store/sandbox_store.h"

namespace engine {

// --- helpers ---------------------------------------------------------------------------------

namespace {
#ifndef TIFFINORA_DESKTOP_ID
#define TIFFINORA_DESKTOP_ID "tiffinora"
#endif
// The game's desktop id, given by the build (CMakeLists.txt).
constexpr const char* kWindowClass = TIFFINORA_DESKTOP_ID;

// A longer frame (a stall, a debugger) counts as this much, so time does not leap.
constexpr double kLongestFrame = 0.1;

// The OpenGL renderer string of an SDL renderer drawing through OpenGL; empty otherwise.
std::string glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name).starts_with("opengl")) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        // Looked up at run time through SDL, so this code needs no link to an OpenGL library. The
        // result is copied into a string, as the caller may destroy the renderer next.
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
        return name != nullptr ? reinterpret_cast<const char*>(name) : "";
    }
    return "";
}

// Seconds between frames that the loop keeps itself: none where presents wait for vsync; one
// refresh of the window's display otherwise (the fallback rate where it does not say).
// SDL's software renderer never waits for the display, whatever it reports.
double frameIntervalFor(SDL_Window* window, SDL_Renderer* renderer, const DesktopOptions& options) {
    SDL_RendererInfo info;
    const bool vsynced = options.vsync && SDL_GetRendererInfo(renderer, &info) == 0 &&
                         (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                         std::string_view(info.name) != "software";
    if (vsynced) {
        return 0;
    }
    // A display at 60 Hz gives 1/60, about 0.0167 seconds. The max below keeps a fallback rate of
    // zero from dividing by zero.
    SDL_DisplayMode mode;
    const int index = SDL_GetWindowDisplayIndex(window);
    const int rate = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0
                         ? mode.refresh_rate
                         : options.fallbackFrameRate;
    return 1.0 / std::max(rate, 1);
}

SDL_Renderer* createRenderer(SDL_Window* window, const DesktopOptions& options, ConsoleLog& log) {
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    const bool tryAccelerated = options.renderer == RendererChoice::Accelerated ||
                                (options.renderer == RendererChoice::Auto &&
                                 acceleratedRenderingAvailable(videoDriver != nullptr ? videoDriver : ""));
    if (tryAccelerated) {
        SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (accelerated != nullptr && options.renderer == RendererChoice::Auto &&
            isSoftwareRasterizer(glRendererName(accelerated))) {
            SDL_DestroyRenderer(accelerated);
            accelerated = nullptr;
        }
        if (accelerated != nullptr) {
            return accelerated;
        }
        if (options.renderer == RendererChoice::Accelerated) {
            log.warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
        }
    }
    // SDL's software renderer presents through the window's framebuffer, which SDL would
    // otherwise make an OpenGL texture of (a software OpenGL where there is no GPU: its
    // libraries, threads and tens of megabytes). Drawn in memory, the frame goes to the window
    // as it is. The hint is read when the window's framebuffer is first made, right below; an
    // SDL_FRAMEBUFFER_ACCELERATION in the environment still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}
}  // namespace

// --- opening and closing ---------------------------------------------------------------------

std::unique_ptr<DesktopDriver> DesktopDriver::open(const DesktopOptions& options, ConsoleLog* log,
                                                   std::string* error) {
    // Touches are read as touches and the mouse as the mouse, never one posing as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The window's class is the desktop entry's id, so that docks and switchers match the
    // window to its entry (name, icon). SDL reads it when its video starts; a class the user
    // set is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error != nullptr) {
            *error = std::string("cannot open a window: ") + SDL_GetError();
        }
        return nullptr;
    }
    // SDL falls back to drivers that show nothing when no display answers; a window nobody
    // can see is only wanted when asked for by name.
    const std::string_view videoDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((videoDriver == "offscreen" || videoDriver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (error != nullptr) {
            *error =
                "cannot open a window: no display answered (set SDL_VIDEODRIVER=" + std::string(videoDriver) +
                " to draw without one)";
        }
        return nullptr;
    }
    std::unique_ptr<DesktopDriver> driver(new DesktopDriver(options, log));
    driver->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (driver->window_ == nullptr) {
        if (error != nullptr) {
            *error = std::string("cannot open a window: ") + SDL_GetError();
        }
        return nullptr;
    }
    // Given once the first frame is shown: the icon is decoded for it alone, which the window's
    // first frame does not wait for.
    driver->icon_ = driver->resources_.findTexture(options.icon);
    driver->renderer_ = createRenderer(driver->window_, options, *driver->log_);
    if (driver->renderer_ == nullptr) {
        if (error != nullptr) {
            *error = std::string("cannot draw in the window: ") + SDL_GetError();
        }
        return nullptr;
    }
    // Shown only now: an OpenGL renderer, tried first and perhaps given up, recreates the
    // window, and a window mapped and torn down while it opens may never be exposed on X.
    SDL_ShowWindow(driver->window_);
    driver->sdl_ = std::make_unique<SdlRenderer>(driver->renderer_, driver->log_);
    driver->drawsInPart_ = driver->rendererName() == "software";
    driver->changedAreasMost_ = options.changedAreas;
    driver->redrawWholeShare_ = options.redrawWholeShare;
    driver->frameInterval_ = frameIntervalFor(driver->window_, driver->renderer_, options);
    driver->lastFrame_ = SDL_GetPerformanceCounter();
    return driver;
}

DesktopDriver::DesktopDriver(const DesktopOptions& options, ConsoleLog* log)
    : log_(log != nullptr ? log : &ownLog_),
      resources_(options.assets, log_),
      urlOpener_(*log_),
      audio_(std::make_unique<MixerAudioServer>(resources_, *log_)),
      stickThreshold_(options.stickThreshold) {}

// The parts that use SDL go first, then the renderer, then its window, and the subsystems last.
// The null checks cover an open that stopped before the renderer or the window existed.
DesktopDriver::~DesktopDriver() {
    gamepads_.reset();
    offscreen_.reset();
    sdl_.reset();
    audio_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// --- the driver ------------------------------------------------------------------------------

void DesktopDriver::fill(Platform& platform) {
    // These point at the driver's own members, so the platform must not use them after the driver
    // is gone.
    platform.resources = &resources_;
    platform.audio = audio_.get();
    platform.video = &video_;
    platform.urlOpener = &urlOpener_;
}

void DesktopDriver::decideAdOutcomes(SandboxAdServices& ads) {
    // The overlay is a member too, so the pointer is valid only while this driver lives.
    ads.setOutcomeDecider(&sandboxAdOverlay_);
}

void DesktopDriver::decidePurchases(SandboxStore& store) {
    store.setDecider(&sandboxPurchaseSheet_);
}

std::filesystem::path DesktopDriver::picturesDirectory() const {
    return defaultPicturesDirectory();
}

FrameInput DesktopDriver::nextFrameInput() {
    // Waiting comes before polling, so events that arrive during the sleep still reach this frame
    // instead of the next.
    awaitFrameTime();
    return pollInput();
}

// In window units, the ones mouse events use. On a high-density display these differ from pixels:
// a 400 by 800 window may have an output of 800 by 1600.
Letterbox DesktopDriver::windowLetterbox() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return Letterbox::fit(width, height);
}

// In pixels of the renderer's output, for drawing. Using it for mouse positions would misplace
// clicks wherever the two sizes differ.
Letterbox DesktopDriver::outputLetterbox() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return Letterbox::fit(width, height);
}

std::string DesktopDriver::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

bool DesktopDriver::hasInputFocus() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

std::string DesktopDriver::videoDriverName() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr ? name : "";
}

std::uint32_t DesktopDriver::windowId() const {
    return SDL_GetWindowID(window_);
}

unsigned long DesktopDriver::nativeWindow() const {
    SDL_SysWMinfo info;
    // SDL compares this version with its own and refuses the query if the field is not filled in.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        return static_cast<unsigned long>(info.info.x11.window);
    }
    // Zero stands for no X11 window, as when running under another window system.
    return 0;
}

// --- frames ----------------------------------------------------------------------------------

double DesktopDriver::secondsSinceFrame() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - lastFrame_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

double DesktopDriver::takeFrameSeconds() {
    const double elapsed = secondsSinceFrame();
    lastFrame_ = SDL_GetPerformanceCounter();
    framesBegun_ = true;
    return std::clamp(elapsed, 0.0, kLongestFrame + std::exchange(restedSeconds_, 0.0));
}

void DesktopDriver::awaitFrameTime() {
    // The first frame is drawn at once: there is no frame before it to keep apart from.
    if (!framesBegun_) {
        return;
    }
    const double left = frameInterval_ - secondsSinceFrame();
    if (left > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
}

bool DesktopDriver::hasPendingEvents() {
    // With a null pointer SDL only reports whether an event waits and leaves it in the queue for
    // pollInput.
    return SDL_PollEvent(nullptr) != 0;
}

bool DesktopDriver::rest(double seconds) {
    const std::uint64_t start = SDL_GetPerformanceCounter();
    // SDL counts in whole milliseconds; rounded up, so a timer is due when the rest ends.
    constexpr double kLongestTimeout = 24 * 3600;
    // For example, 0.0101 seconds becomes 11 ms. Waits of a day or more, infinity included, become
    // -1, because converting infinity to int is undefined. Negative values become 0, which only
    // checks the queue.
    const int milliseconds = seconds < kLongestTimeout
                                 ? static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000))
                                 : -1;  // until an event
    // The event that ends the wait is not taken out, so pollInput still receives it.
    const bool woken = SDL_WaitEventTimeout(nullptr, milliseconds) != 0;
    // Adds up over several rests until takeFrameSeconds uses the total. The measured time counts,
    // not the requested one, since an event may end the rest early.
    restedSeconds_ += static_cast<double>(SDL_GetPerformanceCounter() - start) /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    return woken;
}

// --- input -----------------------------------------------------------------------------------

Gamepads& DesktopDriver::gamepads() {
    if (!gamepads_) {
        gamepads_ = std::make_unique<Gamepads>(*log_, stickThreshold_);
    }
    return *gamepads_;
}

FrameInput DesktopDriver::pollInput() {
    // The gamepads start with the second frame: their start (a scan of the system's input
    // devices) is no part of the first frame's wait, and SDL reports the pads already
    // plugged in as soon as it starts.
    if (framesBegun_) {
        gamepads();
    }
    FrameInput input;
    input.deltaSeconds = takeFrameSeconds();

    const Letterbox box = windowLetterbox();
    const bool wasPaused = paused_;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        minimised_ = false;
                        redrawNeeded_ = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        redrawNeeded_ = true;
                        break;
                    default:
                        break;
                }
                paused_ = !focused_ || minimised_;
                break;
            default:
                if (!addInputEvent(event, box, input) && gamepads_) {
                    gamepads_->handle(event, input);
                }
                break;
        }
    }
    if (paused_ != wasPaused) {
        // A pause and a resume within one frame cancel out.
        pauseChange_ = pauseChange_ && *pauseChange_ != paused_ ? std::nullopt : std::optional<bool>(paused_);
    }
    return sandboxPurchaseSheet_.filter(sandboxAdOverlay_.filter(input));
}

std::optional<bool> DesktopDriver::takePauseChange() {
    // Taking the change clears it, so each one is handed out once. Until then it waits across
    // frames, and an opposite change cancels it.
    return std::exchange(pauseChange_, std::nullopt);
}

// --- drawing ---------------------------------------------------------------------------------

void DesktopDriver::render(const Scene& scene, bool keepUnchanged) {
    const Letterbox box = outputLetterbox();
    buildDrawList(scene, next_);
    // The test ad or the test purchase sheet over the scene.
    const bool ad = needsFrames();
    if (keepUnchanged && !redrawNeeded_ && !ad && shown_.showsAlready(next_)) {
        return;
    }
    bool measured = false;
    const std::optional<std::vector<Rect>> areas = areasToDraw(box, keepUnchanged, &measured);
    redrawNeeded_ = false;
    adShown_ = ad;
    shownBox_ = box;
    if (areas) {
        shown_.show(next_, nextExtents_);
        if (areas->empty()) {
            return;  // what changed draws nothing (it lies off the screen, or is invisible both times)
        }
        changedAreas_ = *areas;
        sdl_->drawAreas(shown_.list(), box, changedAreas_);
        std::vector<SDL_Rect> pixels;
        for (const Rect& area : changedAreas_) {
            pixels.push_back({static_cast<int>(area.xMin), static_cast<int>(area.yMin),
                              static_cast<int>(area.width()), static_cast<int>(area.height())});
        }
        // The software renderer draws into the window's surface: what it drew there is
        // handed to the window as it is, those areas only.
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window_, pixels.data(), static_cast<int>(pixels.size()));
        ++framesPresentedInPart_;
    } else {
        sdl_->clear(box);
        sdl_->drawList(next_, box);
        if (ad) {
            sdl_->drawList(sheets(scene), box);
        }
        SDL_RenderPresent(renderer_);
        // Where each command drew, for the next frame's comparison: measured once the frame is
        // shown, when its texts are laid out and its pictures made (the first frame lays out
        // its texts while its pictures decode).
        if (drawsInPart_ && !measured) {
            measureExtents(box);
        }
        shown_.show(next_, nextExtents_);
    }
    ++framesPresented_;
    sdl_->endFrame();
    if (icon_) {
        setWindowIcon(window_, *icon_);
        icon_.reset();
    }
}

void DesktopDriver::measureExtents(const Letterbox& box) {
    const std::span<const DrawCommand> commands = next_.commands();
    nextExtents_.resize(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        nextExtents_[i] = sdl_->extent(commands[i], box);
    }
}

std::optional<std::vector<Rect>> DesktopDriver::areasToDraw(const Letterbox& box, bool keepUnchanged,
                                                            bool* measured) {
    nextExtents_.resize(next_.commands().size());
    // The whole window: it is not drawn in part, its contents were lost, it changed its size,
    // or the test ad is over it or was.
    if (!drawsInPart_ || redrawNeeded_ || adShown_ || needsFrames() ||
        box.outputWidth != shownBox_.outputWidth || box.outputHeight != shownBox_.outputHeight) {
        return std::nullopt;
    }
    measureExtents(box);
    *measured = true;
    std::vector<Rect> areas =
        shown_.changedAreas(next_, nextExtents_, static_cast<std::size_t>(std::max(changedAreasMost_, 1)));
    float covered = 0;
    for (const Rect& area : areas) {
        covered += area.width() * area.height();
    }
    // A frame with nothing new is presented whole when it must be presented at all.
    if ((areas.empty() && !keepUnchanged) ||
        covered > redrawWholeShare_ * static_cast<float>(box.outputWidth * box.outputHeight)) {
        return std::nullopt;
    }
    return areas;
}

bool DesktopDriver::screenshot(const Scene& scene, const std::filesystem::path& file) {
    if (!offscreen_) {
        offscreen_ = std::make_unique<OffscreenRenderer>(log_);
    }
    offscreen_->render(scene, sheets(scene));
    return offscreen_->savePng(file);
}

DrawList DesktopDriver::sheets(const Scene& scene) {
    DrawList sheets;
    const Translator& translator = *scene.platform().translator;
    const std::string font = resources_.fontPath().string();
    sandboxAdOverlay_.draw(sheets, font, translator);
    sandboxPurchaseSheet_.draw(sheets, font, translator);
    return sheets;
}

}  // namespace engine
