#pragma once

#include <cstddef>

namespace engine {

// Pixel buffers of pictures, screenshots and texts (hundreds of KiB to several MiB each)
// come and go with the screens. By default glibc raises its mmap threshold whenever such a
// block is freed, so later ones are carved from the heap and their pages stay with the
// process after they are freed. This fixes the threshold instead, so every block of at least
// `threshold` bytes is mapped on its own and returned to the system when freed. Call once at
// the start of the program; elsewhere than glibc it does nothing.
void releaseLargeBlocksWhenFreed(std::size_t threshold = std::size_t{128} * 1024);

}  // namespace engine
