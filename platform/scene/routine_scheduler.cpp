/*
 * Runs coroutines and delayed calls by name for behaviours, driven by the frame clock passed in.
 * Starting a routine runs it to its first wait; runDue later resumes what is due, routines before
 * delayed calls. Stopping and cancelling only mark entries, and compact removes them once no
 * routine is executing, so indexes held across a resume stay valid. Owners are held as weak
 * references, so work for a destroyed behaviour is dropped.
 */
#include "platform/scene/routine_scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/scene/behaviour.h"

namespace engine {

namespace {
// Game time is a sum of frame steps; this keeps "6 seconds" at exactly the 360th frame.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

// The entries own coroutine frames taken out of their Routine by release(), so nothing else frees
// those still suspended here.
RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries_) {
        if (entry.handle) {
            entry.handle.destroy();
        }
    }
}

RoutineId RoutineScheduler::start(Behaviour& owner, Routine routine, const FrameTime& now) {
    Routine::Handle handle = routine.release();
    if (!handle) {
        // Ids begin at 1, so 0 can stand for "nothing started".
        return 0;
    }
    const RoutineId id = nextId_++;
    // Stored before the first resume, so that a stopAll made by the routine's own code already
    // finds it.
    entries_.push_back(Entry{id, Ref<Behaviour>(owner), &owner, handle, 0, now.frameCount, false, false});
    resume(entries_.size() - 1, now);
    return id;
}

void RoutineScheduler::resume(std::size_t index, const FrameTime& now) {
    // The handle is copied because an entry reference could dangle: the routine may start others
    // and make entries_ reallocate.
    Routine::Handle handle = entries_[index].handle;
    // While this is set, finish only marks the entry. Destroying a coroutine frame that is still
    // executing would be undefined behaviour.
    entries_[index].running = true;
    ++running_;
    handle.resume();
    --running_;
    // The vector may have grown while the routine ran; look the entry up again.
    Entry& entry = entries_[index];
    entry.running = false;
    // Either the routine was stopped while it ran, or it reached its end. It stays suspended at
    // its final point, so the frame must be destroyed explicitly.
    if (entry.finished || handle.done()) {
        finish(entry);
        return;
    }
    const Wait& wait = handle.promise().wait;
    entry.waitFrame = now.frameCount;
    switch (wait.kind) {
        case Wait::Kind::GameSeconds:
            // Wake times are absolute: a 6 second wait begun at game time 2 is due at 8.
            entry.wakeAt = now.time + wait.seconds;
            break;
        case Wait::Kind::RealSeconds:
            entry.wakeAt = now.realTime + wait.seconds;
            break;
        case Wait::Kind::NextFrame:
        case Wait::Kind::Condition:
            break;
    }
}

bool RoutineScheduler::isDue(const Entry& entry, const FrameTime& now) const {
    // The frame check makes even a wait of 0 seconds last until a later frame.
    if (entry.finished || entry.running || now.frameCount <= entry.waitFrame) {
        return false;
    }
    const Wait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case Wait::Kind::NextFrame:
            return true;
        case Wait::Kind::GameSeconds:
            return now.time + kTimeEpsilon >= entry.wakeAt;
        case Wait::Kind::RealSeconds:
            return now.realTime + kTimeEpsilon >= entry.wakeAt;
        case Wait::Kind::Condition:
            // An empty condition counts as met, so the routine goes on in the next frame.
            return !wait.condition || wait.condition();
    }
    return false;
}

// Can be called again on a finished entry. If the routine is running, resume calls this a second
// time after it suspends, and the frame is freed then.
void RoutineScheduler::finish(Entry& entry) {
    entry.finished = true;
    if (!entry.running && entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void RoutineScheduler::stop(RoutineId id) {
    for (Entry& entry : entries_) {
        if (entry.id == id) {
            finish(entry);
        }
    }
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
    for (Entry& entry : entries_) {
        if (entry.ownerAddress == &owner && !entry.finished) {
            finish(entry);
        }
    }
}

std::size_t RoutineScheduler::activeRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.finished; }));
}

void RoutineScheduler::invoke(Behaviour& target, std::string operation, double seconds,
                              const FrameTime& now) {
    // The delay counts in game time, so it stretches with a slower time scale and halts at 0.
    delayedCalls_.push_back(DelayedCall{Ref<Behaviour>(target), &target, std::move(operation),
                                        now.time + seconds, now.frameCount, false});
}

void RoutineScheduler::cancelInvoke(const Behaviour& target, std::string_view operation) {
    for (DelayedCall& call : delayedCalls_) {
        // An empty operation name matches every delayed call of the target.
        if (call.targetAddress == &target && (operation.empty() || call.operation == operation)) {
            call.cancelled = true;
        }
    }
}

bool RoutineScheduler::isInvoking(const Behaviour& target, std::string_view operation) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& call) {
        return !call.cancelled && call.targetAddress == &target && call.target &&
               (operation.empty() || call.operation == operation);
    });
}

void RoutineScheduler::runDue(const FrameTime& now) {
    // Routines started during this pass run at their start and wait at least a frame.
    const std::size_t routineCount = entries_.size();
    for (std::size_t i = 0; i < routineCount; ++i) {
        // The owner is checked before isDue, so a condition that may use the destroyed owner isn't
        // polled.
        if (!entries_[i].finished && !entries_[i].owner) {
            finish(entries_[i]);  // the owner is gone: the routine ends with it
            continue;
        }
        if (isDue(entries_[i], now)) {
            resume(i, now);
        }
    }
    const std::size_t callCount = delayedCalls_.size();
    for (std::size_t i = 0; i < callCount; ++i) {
        if (delayedCalls_[i].cancelled || now.frameCount <= delayedCalls_[i].frame ||
            now.time + kTimeEpsilon < delayedCalls_[i].dueAt) {
            continue;
        }
        // Marked before the call, so it can't fire twice, and isInvoking no longer counts it while
        // its operation runs.
        delayedCalls_[i].cancelled = true;
        // Copied out: the call may schedule more delayed calls and grow the vector.
        const Ref<Behaviour> target = delayedCalls_[i].target;
        const std::string operation = delayedCalls_[i].operation;
        if (Behaviour* behaviour = target.get()) {
            behaviour->call(operation);
        }
    }
    // A pass made from inside a routine must not shift entries that an outer resume still
    // addresses by index.
    if (running_ == 0) {
        compact();
    }
}

double RoutineScheduler::secondsUntilDue(const FrameTime& now) const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const auto inGameTime = [&](double dueAt) {
        // Converts game time to real time: 3 game seconds left at a time scale of 0.5 are 6 real
        // seconds.
        return now.timeScale > 0 ? std::max(dueAt - now.time, 0.0) / now.timeScale : kNever;
    };
    double soonest = kNever;
    for (const Entry& entry : entries_) {
        if (entry.finished || !entry.handle || !entry.owner) {
            continue;
        }
        const Wait& wait = entry.handle.promise().wait;
        switch (wait.kind) {
            case Wait::Kind::NextFrame:
            case Wait::Kind::Condition:
                return 0;
            case Wait::Kind::GameSeconds:
                soonest = std::min(soonest, inGameTime(entry.wakeAt));
                break;
            case Wait::Kind::RealSeconds:
                soonest = std::min(soonest, std::max(entry.wakeAt - now.realTime, 0.0));
                break;
        }
    }
    for (const DelayedCall& call : delayedCalls_) {
        if (!call.cancelled && call.target) {
            soonest = std::min(soonest, inGameTime(call.dueAt));
        }
    }
    return soonest;
}

void RoutineScheduler::compact() {
    // Erasing keeps the remaining order, and with it the order in which routines resume.
    std::erase_if(entries_, [](const Entry& e) { return e.finished && !e.running; });
    std::erase_if(delayedCalls_, [](const DelayedCall& c) { return c.cancelled; });
}

}  // namespace engine
