#pragma once

#include <cstddef>
#include <utility>

namespace tiffinora::testing {

// Counts the calls of the global operator new (every form) made on the calling thread while
// counting is on. This test program replaces the global operator new and delete to do it;
// other threads' allocations are never counted.
void startCountingAllocations();
// Ends counting and returns what was counted since the start.
std::size_t stopCountingAllocations();

// The allocations `action` makes on this thread.
template <class Action>
std::size_t allocationsIn(Action&& action) {
    startCountingAllocations();
    std::forward<Action>(action)();
    return stopCountingAllocations();
}

}  // namespace tiffinora::testing
