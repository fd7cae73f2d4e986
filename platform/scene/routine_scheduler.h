#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/frame_time.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace engine {

class Behaviour;

// Routines and delayed calls of the scene's behaviours. Both resume in the order they
// were started; a wait begun in a frame is over at the earliest in the next frame.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineId start(Behaviour& owner, Routine routine, const FrameTime& now);
    void stop(RoutineId id);
    void stopAll(const Behaviour& owner);
    std::size_t activeRoutineCount() const;

    void invoke(Behaviour& target, std::string operation, double seconds, const FrameTime& now);
    void cancelInvoke(const Behaviour& target, std::string_view operation);
    bool isInvoking(const Behaviour& target, std::string_view operation) const;

    // Resumes every routine and makes every delayed call whose wait is over.
    void runDue(const FrameTime& now);
    // Real seconds from `now` until runDue has something to do: 0 for a routine waiting for
    // the next frame or a condition (polled every frame), infinity when nothing waits or
    // game time stands still for all that does.
    double secondsUntilDue(const FrameTime& now) const;

  private:
    struct Entry {
        RoutineId id = 0;
        Ref<Behaviour> owner;
        const Behaviour* ownerAddress = nullptr;
        Routine::Handle handle;
        double wakeAt = 0;
        std::uint64_t waitFrame = 0;
        bool running = false;
        bool finished = false;
    };
    struct DelayedCall {
        Ref<Behaviour> target;
        const Behaviour* targetAddress = nullptr;
        std::string operation;
        double dueAt = 0;
        std::uint64_t frame = 0;
        bool cancelled = false;
    };

    // Runs the routine to its next wait and records what it waits for.
    void resume(std::size_t index, const FrameTime& now);
    bool isDue(const Entry& entry, const FrameTime& now) const;
    void finish(Entry& entry);
    void compact();

    std::vector<Entry> entries_;
    std::vector<DelayedCall> delayedCalls_;
    RoutineId nextId_ = 1;
    int running_ = 0;
};

}  // namespace engine
