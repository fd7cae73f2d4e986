#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/av_video_server.h"
#include "platform/desktop/gamepads.h"
#include "platform/desktop/mixer_audio_server.h"
#include "platform/desktop/renderer_choice.h"
#include "platform/desktop/sandbox_ad_overlay.h"
#include "platform/desktop/sandbox_purchase_sheet.h"
#include "platform/driver.h"
#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "platform/os/url_opener.h"
#include "platform/scene/frame_input.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/shown_frame.h"
#include "platform/ui/draw_list.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class OffscreenRenderer;
class Scene;
class SdlRenderer;
struct Platform;

struct DesktopOptions {
    std::string title = "Tiffinora";
    int width = 540;
    int height = 960;
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Auto;
    // Frames a second where presenting does not wait for the display and the display does not
    // say its refresh rate.
    int fallbackFrameRate = 60;
    std::filesystem::path assets = ResourceStore::defaultRoot();
    std::string icon = "ui/icon";  // the store's picture shown as the window's icon
    // How far a gamepad's stick must be pushed (0..1) to move the focus.
    float stickThreshold = 0.5f;
    // With the software renderer a frame draws and presents again only the areas where it
    // draws something new, at most this many (the closest joined)...
    int changedAreas = 8;
    // ...unless together they cover more than this share of the window: then all of it.
    float redrawWholeShare = 0.5f;
};

// The game on the desktop: an SDL2 window showing the 720 x 1280 design screen letterboxed
// at any window size, its renderer, the mixer's audio, video decoding, the resource store,
// mouse, touch, keyboard and gamepad input and the sandbox ads' overlay. The app opens it from the
// driver table ("desktop"); by hand it is wired up as:
//
//     auto driver = DesktopDriver::open({}, &log, &error);
//     driver->fill(platform); Scene scene(platform); ui.install(scene);
//     while (!driver->quitRequested()) {
//         FrameInput input = driver->pollInput();
//         if (auto paused = driver->takePauseChange()) scene.applicationPause(*paused);
//         scene.step(input);
//         driver->render(scene);
//     }
class DesktopDriver final : public Driver {
  public:
    // Null, with the reason in `error`, when no window can be opened (no display).
    static std::unique_ptr<DesktopDriver> open(const DesktopOptions& options, ConsoleLog* log,
                                               std::string* error);
    DesktopDriver(const DesktopDriver&) = delete;
    DesktopDriver& operator=(const DesktopDriver&) = delete;
    ~DesktopDriver() override;

    // Sets the services this driver provides: resources, audio (silent without a sound
    // device), video and the URL opener (xdg-open).
    void fill(Platform& platform) override;
    // The sandbox ads' outcomes are the player's choice on the overlay.
    void decideAdOutcomes(SandboxAdServices& ads) override;
    // The sandbox store's purchases end as the player chooses on the test purchase sheet.
    void decidePurchases(SandboxStore& store) override;
    // The player's pictures folder (XDG's, else ~/Pictures).
    std::filesystem::path picturesDirectory() const override;
    // awaitFrameTime, then pollInput.
    FrameInput nextFrameInput() override;
    void present(const Scene& scene, bool keepUnchanged) override { render(scene, keepUnchanged); }
    // While the overlay shows an ad or the sheet asks about a purchase.
    bool needsFrames() const override {
        return sandboxAdOverlay_.isShowing() || sandboxPurchaseSheet_.isAsking();
    }
    bool hasWindow() const override { return true; }
    ResourceStore& resources() { return resources_; }
    MixerAudioServer& audio() { return *audio_; }
    AvVideoServer& video() { return video_; }
    // The gamepads, started here if the second frame has not started them yet.
    Gamepads& gamepads();
    // The full-screen test ad that decides the sandbox ads' outcomes.
    SandboxAdOverlay& sandboxAdOverlay() { return sandboxAdOverlay_; }
    // The test purchase sheet that decides the sandbox store's purchases.
    SandboxPurchaseSheet& sandboxPurchaseSheet() { return sandboxPurchaseSheet_; }

    // Pumps the window's events into one frame's input: the time since the last frame,
    // mouse and touch as pointer events in design coordinates, the arrows, Return and Space
    // and the gamepads' d-pads, sticks and A buttons as navigation keys, Escape and the
    // gamepads' B buttons as the back key.
    FrameInput pollInput();
    // Waits until the next frame may begin: at once for the first frame and where presenting
    // waits for the display's refresh (vsync), else one refresh interval after the last frame
    // began.
    void awaitFrameTime();
    // The least time between frames that awaitFrameTime keeps; 0 when vsync paces them.
    double frameInterval() const { return frameInterval_; }
    // Real seconds since the last frame began (its pollInput).
    double secondsSinceFrame() const override;
    // Whether events are waiting for the next pollInput.
    bool hasPendingEvents() override;
    // Sleeps until an event arrives or `seconds` have passed (infinity: until an event); the
    // time slept counts in full in the next frame's step, which a stall's does not. Returns
    // whether an event is waiting.
    bool rest(double seconds) override;
    bool quitRequested() const override { return quit_; }
    void requestQuit() { quit_ = true; }
    // Losing focus or being minimised pauses the application; getting it back resumes.
    // Each change is handed out once.
    std::optional<bool> takePauseChange() override;

    // Draws the scene (and the test ad over it) and presents the frame. With `keepUnchanged`,
    // a frame that would draw exactly what the last one drew (the same commands, the same
    // pictures) is neither drawn nor presented: what is on screen stands, unless the window
    // was exposed, resized or shown since; without it, every frame is presented. With the
    // software renderer only the areas where the frame draws something new are drawn and
    // presented (see DesktopOptions::changedAreas); an accelerated renderer draws it whole.
    void render(const Scene& scene, bool keepUnchanged = false);
    // Frames drawn and presented so far, and of them those drawn and presented only in part.
    std::uint64_t framesPresented() const { return framesPresented_; }
    std::uint64_t framesPresentedInPart() const { return framesPresentedInPart_; }
    // The areas (window pixels) the last frame presented in part drew.
    const std::vector<Rect>& lastChangedAreas() const { return changedAreas_; }
    // Writes the scene as a 720 x 1280 PNG, drawn offscreen.
    bool screenshot(const Scene& scene, const std::filesystem::path& file) override;

    // Where the design screen lies in the window, in window coordinates (what the mouse
    // reports), and in the renderer's output pixels.
    Letterbox windowLetterbox() const;
    Letterbox outputLetterbox() const;
    SDL_Window* window() const { return window_; }
    // SDL's name of the renderer drawing the window ("software", "opengl", ...).
    std::string rendererName() const;
    // SDL's name of the video driver showing it ("x11", "wayland", "offscreen", ...).
    std::string videoDriverName() const;
    std::uint32_t windowId() const;
    // Whether the window has the keyboard focus (on X, once it is mapped and under the pointer).
    bool hasInputFocus() const;
    // The X11 window of the game, where there is one (for driving it with synthetic input).
    unsigned long nativeWindow() const;

  private:
    DesktopDriver(const DesktopOptions& options, ConsoleLog* log);
    // The time since the last frame, counted as the next frame's step: a stall counts as
    // kLongestFrame at most, time spent resting in full.
    double takeFrameSeconds();
    // The areas to draw of a frame that draws `next_`: none when nothing visible changed,
    // nothing at all when the whole window is drawn. `*measured` says whether its commands
    // were measured into nextExtents_ on the way.
    std::optional<std::vector<Rect>> areasToDraw(const Letterbox& box, bool keepUnchanged, bool* measured);
    // Measures where each command of `next_` draws into nextExtents_.
    void measureExtents(const Letterbox& box);
    // The test ad and the test purchase sheet, whichever shows, over the scene.
    DrawList sheets(const Scene& scene);

    // The log given, else one of the driver's own that prints nothing.
    ConsoleLog ownLog_;
    ConsoleLog* log_;
    ResourceStore resources_;
    DesktopUrlOpener urlOpener_;
    std::unique_ptr<MixerAudioServer> audio_;
    AvVideoServer video_;
    SandboxAdOverlay sandboxAdOverlay_;
    SandboxPurchaseSheet sandboxPurchaseSheet_;
    std::unique_ptr<Gamepads> gamepads_;
    float stickThreshold_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> sdl_;
    std::unique_ptr<OffscreenRenderer> offscreen_;
    // What the window shows, and the frame being built with where its commands draw.
    ShownFrame shown_;
    DrawList next_;
    ShownFrame::Extents nextExtents_;
    std::vector<Rect> changedAreas_;
    // The letterbox of the frame shown, and whether the test ad was over it.
    Letterbox shownBox_;
    bool adShown_ = false;
    // The renderer draws in memory, so that a frame may be drawn and presented in part.
    bool drawsInPart_ = false;
    int changedAreasMost_ = 8;
    float redrawWholeShare_ = 0.5f;
    std::uint64_t framesPresented_ = 0;
    TextureHandle icon_;  // the window's icon, until it is given to the window
    std::uint64_t framesPresentedInPart_ = 0;
    // The window's contents were lost or its size changed: the next frame is drawn whatever.
    bool redrawNeeded_ = true;
    std::uint64_t lastFrame_ = 0;
    // Whether a frame has begun (taken its input): pacing starts with the second.
    bool framesBegun_ = false;
    double restedSeconds_ = 0;
    double frameInterval_ = 0;
    bool quit_ = false;
    bool paused_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    std::optional<bool> pauseChange_;
};

}  // namespace engine
