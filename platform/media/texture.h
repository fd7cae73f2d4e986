#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture to draw, shared and immutable once made. Its pixels are either in memory (RGBA,
// 8 bits a channel, rows top to bottom: video frames, downloaded and made pictures) or, with
// `rgba` empty, in `file`, a PNG or JPEG that the renderer decodes itself when it first draws
// the picture. Either way the renderer keeps the only drawn copy, keyed by the texture's
// address, and gives it back when the picture is gone or no longer drawn.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::filesystem::path file;
    std::string name;  // where it came from, for diagnostics

    bool inMemory() const {
        return width > 0 && height > 0 &&
               rgba.size() >= std::size_t{static_cast<unsigned>(width)} * static_cast<unsigned>(height) * 4;
    }
};

using TextureHandle = std::shared_ptr<const Texture>;

}  // namespace engine
