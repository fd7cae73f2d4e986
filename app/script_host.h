#pragma once

#include <optional>
#include <string>

#include "platform/scene/frame_input.h"

namespace engine {
class Scene;
}

namespace tiffinora {

// What a script drives: the running game without a window, or a small scene in a test.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;

    virtual engine::Scene& scene() = 0;
    // Runs one frame with the given input (the fixed 1/60 s step of the headless driver).
    virtual void stepFrame(const engine::FrameInput& input) = 0;
    virtual void setPaused(bool paused) = 0;
    // Writes a picture of the screen; an error text when it cannot.
    virtual std::optional<std::string> screenshot(const std::string& file) = 0;
};

}  // namespace tiffinora
