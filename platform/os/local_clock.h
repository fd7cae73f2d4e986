#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A wall-clock reading in local time, to the second. No time zone is attached: two readings
// are compared as civil dates and times, the way the player reads the device's clock.
struct LocalDateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..days in the month
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    bool operator==(const LocalDateTime&) const = default;
};

class LocalClock {
  public:
    virtual ~LocalClock() = default;
    virtual LocalDateTime now() const = 0;
};

// The device's local time.
class SystemClock final : public LocalClock {
  public:
    LocalDateTime now() const override;
};

// True when every field is in range (years 1..9999, real calendar days).
bool isValidLocalDateTime(const LocalDateTime& time);

// "YYYY-MM-DD HH:MM:SS", the same text on every device whatever its locale.
std::string formatLocalDateTime(const LocalDateTime& time);

// Reads exactly the form formatLocalDateTime writes; anything else, or a date that does not
// exist, gives nothing.
std::optional<LocalDateTime> parseLocalDateTime(std::string_view text);

// (to - from) in whole days, truncated toward zero; negative when the clock went back.
long long wholeDaysBetween(const LocalDateTime& from, const LocalDateTime& to);

// The reading `seconds` after (or before, when negative) `time`.
LocalDateTime addSeconds(const LocalDateTime& time, long long seconds);

}  // namespace engine
