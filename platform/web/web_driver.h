#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/mixer_audio_server.h"
#include "platform/desktop/sandbox_ad_overlay.h"
#include "platform/driver.h"
#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "platform/sdl/letterbox.h"
#include "platform/web/browser_url_opener.h"
#include "platform/web/offering_picture_saver.h"
#include "platform/web/web_video_server.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class OffscreenRenderer;
class SdlRenderer;

struct WebOptions {
    // The resource store, preloaded into the page's file system.
    std::filesystem::path assets = "/assets";
    // Where pictures of finished boxes are written before they are offered: the page's
    // memory, not its storage.
    std::filesystem::path pictures = "/tmp/pictures";
};

// The game in a browser page: SDL2 drawing into the page's canvas through WebGL at the
// device's pixel density, the design screen letterboxed into it; touch, mouse and keys; the
// mixer's audio (the page resumes it at the first gesture); links out through window.open;
// the sandbox ads' full-screen test ad, played by touch. The browser owns the frame loop:
// each frame begins in an animation-frame callback, and resting hands the page back to the
// browser until input arrives or the next timed work is due, so nothing ever blocks the page.
// Videos play through a <video> element of the page (platform/web/web_video_server.h).
class WebDriver final : public Driver {
  public:
    // Null, with the reason in `error`, when the canvas cannot be drawn into (no WebGL and no
    // software fallback).
    static std::unique_ptr<WebDriver> open(const WebOptions& options, ConsoleLog* log, std::string* error);
    WebDriver(const WebDriver&) = delete;
    WebDriver& operator=(const WebDriver&) = delete;
    ~WebDriver() override;

    void fill(Platform& platform) override;
    void decideAdOutcomes(SandboxAdServices& ads) override;
    // Waits for the browser's next animation frame, then hands out the events since the last.
    FrameInput nextFrameInput() override;
    std::optional<bool> takePauseChange() override { return std::exchange(pauseChange_, std::nullopt); }
    void present(const Scene& scene, bool keepUnchanged) override;
    bool screenshot(const Scene& scene, const std::filesystem::path& file) override;
    bool needsFrames() const override { return sandboxAdOverlay_.isShowing(); }
    bool hasWindow() const override { return true; }
    double secondsSinceFrame() const override;
    bool hasPendingEvents() override;
    bool rest(double seconds) override;

  private:
    WebDriver(const WebOptions& options, ConsoleLog* log);
    FrameInput pollInput();
    // Keeps the window the canvas's size on the page (the page lays the canvas out).
    void followCanvasSize();

    ConsoleLog ownLog_;
    ConsoleLog* log_;
    ResourceStore resources_;
    BrowserUrlOpener urlOpener_;
    std::unique_ptr<MixerAudioServer> audio_;
    WebVideoServer video_;
    OfferingPictureSaver pictures_;
    SandboxAdOverlay sandboxAdOverlay_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> sdl_;
    std::unique_ptr<OffscreenRenderer> offscreen_;
    double lastFrame_ = 0;
    double restedSeconds_ = 0;
    bool hidden_ = false;
    std::optional<bool> pauseChange_;
    std::uint64_t framesPresented_ = 0;
};

}  // namespace engine
