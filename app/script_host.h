#pragma once

#include <optional>
#include <string>

#include "platform/scene/frame_input.h"

namespace engine {
class Scene;
}

namespace tiffinora {

// What a script drives: the running game, headless or in its window, or a small scene in a
// test.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;

    virtual engine::Scene& scene() = 0;
    // Runs one frame with the given input, one frame step long.
    virtual void stepFrame(const engine::FrameInput& input) = 0;
    // The frame step, in seconds of real time: `wait` turns seconds into frames with it.
    virtual double frameSeconds() const = 0;
    // Lets `seconds` pass, as `wait` does: by default that many frame steps; the window lets
    // the wall clock run, resting while nothing moves.
    virtual void waitSeconds(double seconds);
    // Whether the run is over without the script (the window was closed).
    virtual bool closed() const { return false; }
    virtual void setPaused(bool paused) = 0;
    // Writes a picture of the screen; an error text when it cannot.
    virtual std::optional<std::string> screenshot(const std::string& file) = 0;
};

}  // namespace tiffinora
