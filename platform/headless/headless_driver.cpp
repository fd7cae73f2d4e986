/*
 * Runs frames without a window: callers queue input into one pending FrameInput, pollInput hands
 * it over with a fixed time step, and drawing goes to the offscreen renderer. Unless the fast
 * option is set, pollInput also holds frames to the wall clock.
 */
#include "platform/headless/headless_driver.h"

#include <thread>

#include "platform/platform.h"

namespace engine {

HeadlessDriver::HeadlessDriver(const HeadlessOptions& options, ConsoleLog* log)
    : options_(options),
      log_(log != nullptr ? log : &ownLog_),
      resources_(options.assets, log_),
      urlOpener_(*log_),
      audio_(&resources_, log_),
      offscreen_(log_) {}

void HeadlessDriver::fill(Platform& platform) {
    platform.resources = &resources_;
    platform.audio = &audio_;
    platform.video = &video_;
    platform.urlOpener = &urlOpener_;
}

void HeadlessDriver::queueTap(Vec2 point, int pointerId) {
    pending_.pointer.push_back({PointerPhase::Down, point, pointerId});
    pending_.pointer.push_back({PointerPhase::Up, point, pointerId});
}

FrameInput HeadlessDriver::pollInput() {
    if (!options_.fast) {
        const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(options_.frameSeconds));
        const auto now = std::chrono::steady_clock::now();
        if (!started_) {
            // The first frame is due at once and starts the schedule: with a step of 1/60 s the
            // second is due about 16.7 ms later.
            nextFrame_ = now;
        } else if (nextFrame_ > now) {
            std::this_thread::sleep_until(nextFrame_);
        } else if (now - nextFrame_ > step * 10) {
            // Far behind (a long screenshot): catch up from now rather than rush.
            nextFrame_ = now;
        }
        // Stepping from the due time, not from now, lets a slightly late frame shorten the next
        // wait.
        nextFrame_ += step;
    }
    started_ = true;
    FrameInput input = std::move(pending_);
    // Moving leaves plain flags such as backKeyDown set, so without this reset they would repeat
    // in the next frame.
    pending_ = {};
    input.deltaSeconds = options_.frameSeconds;
    return input;
}

void HeadlessDriver::render(const Scene& scene) {
    offscreen_.render(scene);
}

bool HeadlessDriver::screenshot(const Scene& scene, const std::filesystem::path& file) {
    offscreen_.render(scene);
    return offscreen_.savePng(file);
}

}  // namespace engine
