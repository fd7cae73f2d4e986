#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Pixels in memory, RGBA 8 bits a channel, rows top to bottom. Shared and immutable once
// made; the renderer keeps its own copy for drawing, keyed by the texture's address.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::string name;  // where it came from, for diagnostics
};

using TextureHandle = std::shared_ptr<const Texture>;

}  // namespace engine
