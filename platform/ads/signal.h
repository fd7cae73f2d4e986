#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Ends one subscription when it goes (or on reset()). Move-only: a subscription belongs to
// whoever made it.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (cancel_) {
            std::exchange(cancel_, {})();
        }
    }
    explicit operator bool() const { return static_cast<bool>(cancel_); }

  private:
    std::function<void()> cancel_;
};

// The subscriptions a behaviour holds. A copied behaviour starts with none of its
// original's: the copy has not subscribed to anything yet.
class SubscriptionSet {
  public:
    SubscriptionSet() = default;
    SubscriptionSet(const SubscriptionSet&) {}
    SubscriptionSet& operator=(const SubscriptionSet&) = delete;

    void add(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }
    void clear() { subscriptions_.clear(); }
    bool empty() const { return subscriptions_.empty(); }

  private:
    std::vector<Subscription> subscriptions_;
};

// An event of a service: subscribers are called in the order they subscribed. A subscriber
// may unsubscribe (itself or another) while the event is being delivered; one that has
// gone is not called.
template <class... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;

    Signal() : state_(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription subscribe(Handler handler) {
        const std::uint64_t id = state_->nextId++;
        state_->slots.push_back(Slot{id, std::move(handler)});
        return Subscription([weak = std::weak_ptr<State>(state_), id] {
            if (const std::shared_ptr<State> state = weak.lock()) {
                std::erase_if(state->slots, [id](const Slot& slot) { return slot.id == id; });
            }
        });
    }

    void emit(Args... args) const {
        // The ids first: handlers may change the list while they run.
        std::vector<std::uint64_t> ids;
        ids.reserve(state_->slots.size());
        for (const Slot& slot : state_->slots) {
            ids.push_back(slot.id);
        }
        const std::shared_ptr<State> keep = state_;
        for (const std::uint64_t id : ids) {
            Handler handler;
            for (const Slot& slot : keep->slots) {
                if (slot.id == id) {
                    handler = slot.handler;
                    break;
                }
            }
            if (handler) {
                handler(args...);
            }
        }
    }

    std::size_t subscriberCount() const { return state_->slots.size(); }

  private:
    struct Slot {
        std::uint64_t id = 0;
        Handler handler;
    };
    struct State {
        std::vector<Slot> slots;
        std::uint64_t nextId = 1;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
