#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a routine waits for before it resumes.
struct Wait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Condition };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
};

namespace wait {
// Game time: scaled by the time scale, frozen at 0.
inline Wait seconds(double s) {
    return {Wait::Kind::GameSeconds, s, {}};
}
// Real time: runs on whatever the time scale is.
inline Wait realSeconds(double s) {
    return {Wait::Kind::RealSeconds, s, {}};
}
inline Wait nextFrame() {
    return {};
}
// Polled once a frame; a web request's completion is waited for this way. Name a condition
// that captures anything with a destructor before the co_await:
//     const auto answered = [request] { return request->done(); };
//     co_await wait::until(answered);
// GCC 12 destroys temporaries of a co_await operand twice, so a lambda written into the
// operand releases its captures twice (a shared handle's count underflows).
inline Wait until(std::function<bool()> condition) {
    return {Wait::Kind::Condition, 0, std::move(condition)};
}
}  // namespace wait

// A C++20 coroutine owned by a behaviour: `Routine fetch() { co_await wait::seconds(6); ... }`.
// Starting one runs it at once up to its first wait; the scene resumes it when its wait is
// over, and ends it when its owner's object is deactivated or destroyed.
class Routine {
  public:
    struct promise_type {
        Wait wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        struct WaitAwaiter {
            promise_type& promise;
            Wait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type>) { promise.wait = std::move(wait); }
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(Wait wait) { return WaitAwaiter{*this, std::move(wait)}; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

using RoutineId = std::uint64_t;

}  // namespace engine
