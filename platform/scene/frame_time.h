#pragma once

#include <cstdint>

namespace engine {

// Game time advances by the real frame time times the time scale; real time ignores it.
struct FrameTime {
    double time = 0;
    double realTime = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    std::uint64_t frameCount = 0;
};

}  // namespace engine
