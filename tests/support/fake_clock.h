#pragma once

#include "platform/os/local_clock.h"

namespace engine {

// A clock that tests set and move by hand.
class FakeClock final : public LocalClock {
  public:
    explicit FakeClock(const LocalDateTime& start) : now_(start) {}

    LocalDateTime now() const override { return now_; }
    void set(const LocalDateTime& time) { now_ = time; }
    // Negative seconds move the clock back, as when the player changes the device's time.
    void advance(long long seconds) { now_ = addSeconds(now_, seconds); }

  private:
    LocalDateTime now_;
};

}  // namespace engine
