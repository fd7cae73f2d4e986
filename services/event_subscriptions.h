#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace tiffinora {

// The subscriptions a behaviour holds to engine::Events, cancelled together (in onDestroy).
// Copying a behaviour copies its settings, not its subscriptions: a copy starts with none and
// subscribes itself when it is created or enabled. An event must outlive the subscription to
// it or be cancelled first.
class EventSubscriptions {
  public:
    EventSubscriptions() = default;
    EventSubscriptions(const EventSubscriptions& /*other*/) {}
    EventSubscriptions& operator=(const EventSubscriptions&) = delete;
    ~EventSubscriptions() = default;

    bool active() const { return !cancels_.empty(); }
    template <class Event, class Handler>
    void add(Event& event, Handler handler) {
        const auto id = event.subscribe(std::move(handler));
        cancels_.push_back([&event, id] { event.unsubscribe(id); });
    }
    void cancelAll();

  private:
    std::vector<std::function<void()>> cancels_;
};

}  // namespace tiffinora
