/*
 * Routes every replaced form of new through allocate, which counts the call if the calling thread
 * has counting on and then takes the memory from malloc or aligned_alloc. The throwing forms add a
 * null check through allocateOrThrow, while the nothrow forms pass the null on. Every form of
 * delete ends in free, which accepts memory from both sources. A start resets the thread's count,
 * so measurements on one thread cannot be nested.
 */
#include "tests/alloc/allocation_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

// The replaced global operator new and delete of this test program. With
// TIFFINORA_ALLOCATION_TRACE set, each counted allocation writes its call stack to stderr
// (addresses for addr2line), which shows where an unexpected one comes from.

namespace {

// Per thread, so that only the thread under test counts; plain data, usable before main.
thread_local bool counting = false;
// Set while a stack is being written, so that allocations made by the tracing itself are neither
// counted nor traced in turn.
thread_local bool tracing = false;
thread_local std::size_t counted = 0;

void traceAllocation() {
    if (tracing) {
        return;
    }
    tracing = true;
    void* frames[32];
    // The first backtrace call may load a library and allocate, which would re-enter operator new;
    // tracing is already set by then.
    const int depth = backtrace(frames, 32);
    // A static array and a plain write need no heap. The size less one leaves out the terminating
    // zero.
    static const char separator[] = "-- counted allocation\n";
    (void)!write(STDERR_FILENO, separator, sizeof separator - 1);
    // Writes straight to the descriptor, whereas backtrace_symbols would allocate its result.
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    tracing = false;
}

// Returns null on failure and leaves it to the caller to throw. The count goes up before the
// memory is requested, so a failed attempt counts too.
void* allocate(std::size_t size, std::size_t alignment) {
    if (counting && !tracing) {
        ++counted;
        if (std::getenv("TIFFINORA_ALLOCATION_TRACE") != nullptr) {
            traceAllocation();
        }
    }
    // malloc(0) may return null, which would look like a failure, while new must give a valid
    // pointer even for size zero.
    if (size == 0) {
        size = 1;
    }
    void* memory = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        memory = std::malloc(size);
    } else {
        // aligned_alloc expects a multiple of the alignment: 100 bytes at alignment 64 become 163
        // / 64 * 64 = 128.
        const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
        memory = std::aligned_alloc(alignment, rounded);
    }
    return memory;
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
    void* memory = allocate(size, alignment);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

namespace tiffinora::testing {

void startCountingAllocations() {
    counted = 0;
    counting = true;
}

// The count survives the stop and stays readable until the next start clears it.
std::size_t stopCountingAllocations() {
    counting = false;
    return counted;
}

}  // namespace tiffinora::testing

void* operator new(std::size_t size) {
    return allocateOrThrow(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
// Must not throw, so it calls allocate directly and hands a null result to the caller.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(alignment));
}

// free ignores null, as delete must, and needs neither size nor alignment, so the forms below drop
// those arguments.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
// The nothrow forms of delete run when a constructor throws inside a nothrow new expression.
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
