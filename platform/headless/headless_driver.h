#pragma once

#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/driver.h"
#include "platform/headless/recording_audio_server.h"
#include "platform/headless/state_video_server.h"
#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "platform/os/url_opener.h"
#include "platform/scene/frame_input.h"
#include "platform/sdl/offscreen_renderer.h"

namespace engine {

class Scene;
struct Platform;

struct HeadlessOptions {
    // Frames back to back instead of paced to the wall clock.
    bool fast = false;
    double frameSeconds = 1.0 / 60.0;
    std::filesystem::path assets = ResourceStore::defaultRoot();
};

// The game without a window, for scripts, tests and servers: a fixed time step, input that
// the caller queues, recorded audio, video state only, and screenshots drawn offscreen by
// the same renderer as the window's. Needs no display and no video driver.
//
//     HeadlessDriver driver({.fast = true}, &log);
//     driver.fill(platform); Scene scene(platform); ui.install(scene);
//     driver.queueTap(designCentreOf(*button));
//     FrameInput input = driver.pollInput();
//     driver.advanceServers(input.deltaSeconds);
//     scene.step(input);
//     driver.screenshot(scene, "out/menu.png");
class HeadlessDriver final : public Driver {
  public:
    explicit HeadlessDriver(const HeadlessOptions& options = {}, ConsoleLog* log = nullptr);

    // Sets the services this driver provides: resources, audio (recorded), video (state
    // only) and the URL opener (recorded, "open-url <address>" in the log).
    void fill(Platform& platform) override;
    FrameInput nextFrameInput() override { return pollInput(); }
    ResourceStore& resources() { return resources_; }
    RecordingAudioServer& audio() { return audio_; }
    StateVideoServer& video() { return video_; }
    RecordingUrlOpener& urlOpener() { return urlOpener_; }

    // Input for the next frame.
    void queuePointer(const PointerEvent& event) { pending_.pointer.push_back(event); }
    // A press and a release at `point` (design coordinates) within the next frame.
    void queueTap(Vec2 point, int pointerId = 0);
    void queueBack() { pending_.backKeyDown = true; }

    // The next frame's input, one fixed step after the last; unless fast, waits until that
    // frame is due by the wall clock.
    FrameInput pollInput();
    // The servers' part of a frame: the recorded audio moves on by `seconds`.
    void advanceServers(double seconds) override { audio_.advance(seconds); }

    void render(const Scene& scene);
    // Renders the scene and writes it as a 720 x 1280 PNG.
    bool screenshot(const Scene& scene, const std::filesystem::path& file) override;
    OffscreenRenderer& offscreen() { return offscreen_; }

  private:
    HeadlessOptions options_;
    // The log given, else one of the driver's own that prints nothing.
    ConsoleLog ownLog_;
    ConsoleLog* log_;
    ResourceStore resources_;
    RecordingUrlOpener urlOpener_;
    RecordingAudioServer audio_;
    StateVideoServer video_;
    OffscreenRenderer offscreen_;
    FrameInput pending_;
    std::chrono::steady_clock::time_point nextFrame_;
    bool started_ = false;
};

}  // namespace engine
