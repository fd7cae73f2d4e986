#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// An event that others subscribe to and only its Owner fires, like a C# event:
// `engine::Event<GameNavigationController, GameState> GameStateChanged;`.
// Handlers run in the order they subscribed; those that subscribe or unsubscribe while it
// fires take effect from the next firing. A copy starts without subscribers, because they
// subscribed to the original (a copied behaviour subscribes itself again in its onCreate).
template <class Owner, class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Subscription = std::uint64_t;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) = delete;

    Subscription subscribe(Handler handler) {
        const Subscription id = nextId_++;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    void unsubscribe(Subscription id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    std::size_t subscriberCount() const { return handlers_.size(); }

  private:
    friend Owner;

    void fire(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& [id, handler] : snapshot) {
            handler(args...);
        }
    }

    std::vector<std::pair<Subscription, Handler>> handlers_;
    Subscription nextId_ = 1;
};

}  // namespace engine
