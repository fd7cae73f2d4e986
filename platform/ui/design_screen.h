#pragma once

#include "platform/scene/math.h"
#include "platform/scene/rect.h"

namespace engine {

// The size of the design screen every scene is laid out on (portrait, y up, origin at the
// centre), in design units; a screenshot is one pixel a unit.
struct DesignScreen {
    int width = 0;
    int height = 0;

    constexpr Vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    // The screen itself, centred on the origin.
    constexpr Rect bounds() const {
        return {-0.5f * static_cast<float>(width), -0.5f * static_cast<float>(height),
                0.5f * static_cast<float>(width), 0.5f * static_cast<float>(height)};
    }
};

inline constexpr DesignScreen kDesignScreen{720, 1280};

}  // namespace engine
