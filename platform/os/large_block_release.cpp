#include "platform/os/large_block_release.h"

#include <climits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void releaseLargeBlocksWhenFreed(std::size_t threshold) {
#if defined(__GLIBC__)
    // Setting the threshold explicitly turns glibc's dynamic adjustment off.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(threshold < INT_MAX ? threshold : INT_MAX));
#else
    (void)threshold;
#endif
}

}  // namespace engine
