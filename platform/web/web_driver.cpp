// Sections, in order (each begins with a "// --- name ---" line):
//   the browser          the calls of browser.js
//   opening and closing  the canvas's window and its renderer
//   the driver           services, the ads' overlay
//   frames               animation frames, resting
//   input                events to frame input (platform/sdl/sdl_input), the page hidden or shown
//   drawing              presenting, screenshots

#include "platform/web/web_driver.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ads/sandbox_ad_services.h"
#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/ui/draw_list.h"

// --- the browser -----------------------------------------------------------------------------

extern "C" {
void tiffinora_web_wait_animation_frame();
void tiffinora_web_rest(double seconds);
double tiffinora_web_now_seconds();
int tiffinora_web_page_hidden();
void tiffinora_web_sync_storage();
}

namespace engine {

namespace {
// A longer frame (the tab in the background, a debugger) counts as this much, so time does
// not leap.
constexpr double kLongestFrame = 0.1;
constexpr const char* kCanvas = "#canvas";

}  // namespace

// --- opening and closing ---------------------------------------------------------------------

std::unique_ptr<WebDriver> WebDriver::open(const WebOptions& options, ConsoleLog* log, std::string* error) {
    // Touches are read as touches and the mouse as the mouse, never one posing as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error != nullptr) {
            *error = std::string("cannot draw in the page: ") + SDL_GetError();
        }
        return nullptr;
    }
    std::unique_ptr<WebDriver> driver(new WebDriver(options, log));
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    driver->window_ =
        SDL_CreateWindow("Tiffinora", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         std::max(1, static_cast<int>(cssWidth)), std::max(1, static_cast<int>(cssHeight)),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (driver->window_ == nullptr) {
        if (error != nullptr) {
            *error = std::string("cannot draw in the page: ") + SDL_GetError();
        }
        return nullptr;
    }
    driver->renderer_ = SDL_CreateRenderer(driver->window_, -1, SDL_RENDERER_ACCELERATED);
    if (driver->renderer_ == nullptr) {
        driver->log_->warning(std::string("No WebGL renderer, drawing in software: ") + SDL_GetError());
        driver->renderer_ = SDL_CreateRenderer(driver->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (driver->renderer_ == nullptr) {
        if (error != nullptr) {
            *error = std::string("cannot draw in the page: ") + SDL_GetError();
        }
        return nullptr;
    }
    driver->sdl_ = std::make_unique<SdlRenderer>(driver->renderer_, driver->log_);
    driver->lastFrame_ = tiffinora_web_now_seconds();
    return driver;
}

WebDriver::WebDriver(const WebOptions& options, ConsoleLog* log)
    : log_(log != nullptr ? log : &ownLog_),
      resources_(options.assets, log_),
      urlOpener_(*log_),
      audio_(std::make_unique<MixerAudioServer>(resources_, *log_)),
      pictures_(options.pictures, log_) {}

WebDriver::~WebDriver() {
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

void WebDriver::fill(Platform& platform) {
    platform.resources = &resources_;
    platform.audio = audio_.get();
    platform.video = &video_;
    platform.urlOpener = &urlOpener_;
    platform.pictures = &pictures_;
}

void WebDriver::decideAdOutcomes(SandboxAdServices& ads) {
    ads.setOutcomeDecider(&sandboxAdOverlay_);
}

// --- frames ----------------------------------------------------------------------------------

FrameInput WebDriver::nextFrameInput() {
    tiffinora_web_wait_animation_frame();
    return pollInput();
}

double WebDriver::secondsSinceFrame() const {
    return tiffinora_web_now_seconds() - lastFrame_;
}

bool WebDriver::hasPendingEvents() {
    return SDL_PollEvent(nullptr) != 0;
}

bool WebDriver::rest(double seconds) {
    const double start = tiffinora_web_now_seconds();
    // The page's next input ends the rest early; without timed work only input does.
    tiffinora_web_rest(std::isfinite(seconds) ? std::max(seconds, 0.0) : -1.0);
    restedSeconds_ += tiffinora_web_now_seconds() - start;
    return hasPendingEvents();
}

// --- input -----------------------------------------------------------------------------------

void WebDriver::followCanvasSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight)));
    int current = 0, currentHeight = 0;
    SDL_GetWindowSize(window_, &current, &currentHeight);
    if (current != width || currentHeight != height) {
        SDL_SetWindowSize(window_, width, height);
    }
}

FrameInput WebDriver::pollInput() {
    FrameInput input;
    const double now = tiffinora_web_now_seconds();
    input.deltaSeconds =
        std::clamp(now - lastFrame_, 0.0, kLongestFrame + std::exchange(restedSeconds_, 0.0));
    lastFrame_ = now;
    followCanvasSize();

    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const Letterbox box = Letterbox::fit(width, height);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        addInputEvent(event, box, input);
    }
    const bool hidden = tiffinora_web_page_hidden() != 0;
    if (hidden != hidden_) {
        hidden_ = hidden;
        pauseChange_ = pauseChange_ && *pauseChange_ != hidden ? std::nullopt : std::optional<bool>(hidden);
    }
    return sandboxAdOverlay_.filter(input);
}

// --- drawing ---------------------------------------------------------------------------------

void WebDriver::present(const Scene& scene, bool) {
    // What the frame committed goes back to the page's storage (only when something was
    // written: browser.js watches the data folder).
    tiffinora_web_sync_storage();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const Letterbox box = Letterbox::fit(width, height);
    DrawList list;
    buildDrawList(scene, list);
    sdl_->clear(box);
    sdl_->drawList(list, box);
    if (sandboxAdOverlay_.isShowing()) {
        DrawList overlay;
        sandboxAdOverlay_.draw(overlay, resources_.fontPath().string(), *scene.platform().translator);
        sdl_->drawList(overlay, box);
    }
    SDL_RenderPresent(renderer_);
    sdl_->endFrame();
    if (framesPresented_++ == 0) {
        // The page takes its loading screen away and notes the time of the first frame.
        EM_ASM({
            if (Module.tiffinoraFirstFrame)
                Module.tiffinoraFirstFrame();
        });
    }
}

bool WebDriver::screenshot(const Scene& scene, const std::filesystem::path& file) {
    if (!offscreen_) {
        offscreen_ = std::make_unique<OffscreenRenderer>(log_);
    }
    offscreen_->render(scene);
    return offscreen_->savePng(file);
}

}  // namespace engine
