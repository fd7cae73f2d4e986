#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/design_screen.h"

// The busy screen both sides of the busy-frame benchmark draw: 200 round, soft-edged
// sprites of 64 to 128 pixels, half transparent at their rims, scattered over 720 x 1280.
namespace bench {

struct SpritePlacement {
    int x = 0;  // centre, pixels from the top left
    int y = 0;
    int size = 0;
};

inline constexpr int kBusySprites = 200;
inline constexpr int kSourceSize = 128;

// RGBA pixels of a blob `size` pixels across.
inline std::vector<std::uint8_t> blobPixels(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    const float radius = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
            const float d = (dx * dx + dy * dy) / (radius * radius);
            const float alpha = d >= 1 ? 0 : (d < 0.6f ? 1 : (1 - d) / 0.4f);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = static_cast<std::uint8_t>(alpha * 255);
        }
    }
    return pixels;
}

// The same placements every run.
inline std::vector<SpritePlacement> busyPlacements() {
    std::vector<SpritePlacement> placements;
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < kBusySprites; ++i) {
        placements.push_back({static_cast<int>(next() % engine::kDesignScreen.width),
                              static_cast<int>(next() % engine::kDesignScreen.height),
                              64 + static_cast<int>(next() % 65)});
    }
    return placements;
}

}  // namespace bench
