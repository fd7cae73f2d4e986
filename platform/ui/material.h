#pragma once

#include <memory>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/draw_list.h"

namespace engine {

// How a renderer draws: a tint and the render queue that orders it among everything else
// (higher queues draw later, on top). Shared between renderers unless one is given its own.
struct Material {
    std::string name;
    Color color;
    int renderQueue = kTransparentQueue;
};

using MaterialHandle = std::shared_ptr<Material>;

}  // namespace engine
