#include "platform/os/local_clock.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace engine {

namespace {

namespace chrono = std::chrono;

// The reading as a count of seconds on the civil (proleptic Gregorian) time line; no zone is
// applied, so sys_time serves as plain calendar arithmetic.
chrono::sys_seconds onTimeLine(const LocalDateTime& time) {
    const chrono::sys_days date = chrono::year{time.year} / chrono::month{static_cast<unsigned>(time.month)} /
                                  chrono::day{static_cast<unsigned>(time.day)};
    return date + chrono::hours{time.hour} + chrono::minutes{time.minute} + chrono::seconds{time.second};
}

LocalDateTime fromTimeLine(chrono::sys_seconds seconds) {
    const chrono::sys_days date = chrono::floor<chrono::days>(seconds);
    const chrono::year_month_day civil{date};
    const chrono::hh_mm_ss<chrono::seconds> clock{seconds - date};
    return {static_cast<int>(civil.year()),
            static_cast<int>(static_cast<unsigned>(civil.month())),
            static_cast<int>(static_cast<unsigned>(civil.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

// Reads `count` decimal digits at `position`; nothing when any of them is not a digit.
std::optional<int> readDigits(std::string_view text, size_t position, size_t count) {
    int value = 0;
    for (size_t i = position; i < position + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

LocalDateTime SystemClock::now() const {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return {};
    }
    // A leap second reads as the last ordinary second, so the reading stays a valid time.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

bool isValidLocalDateTime(const LocalDateTime& time) {
    // The fields are range-checked before they become chrono values, which hold a byte each.
    if (time.year < 1 || time.year > 9999 || time.month < 1 || time.month > 12 || time.day < 1 ||
        time.day > 31) {
        return false;
    }
    const chrono::year_month_day date{chrono::year{time.year},
                                      chrono::month{static_cast<unsigned>(time.month)},
                                      chrono::day{static_cast<unsigned>(time.day)}};
    return date.ok() && time.hour >= 0 && time.hour <= 23 && time.minute >= 0 && time.minute <= 59 &&
           time.second >= 0 && time.second <= 59;
}

std::string formatLocalDateTime(const LocalDateTime& time) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", time.year, time.month, time.day, time.hour,
                       time.minute, time.second);
}

std::optional<LocalDateTime> parseLocalDateTime(std::string_view text) {
    // "YYYY-MM-DD HH:MM:SS": fixed positions, so no locale or library parser takes part.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    const auto year = readDigits(text, 0, 4);
    const auto month = readDigits(text, 5, 2);
    const auto day = readDigits(text, 8, 2);
    const auto hour = readDigits(text, 11, 2);
    const auto minute = readDigits(text, 14, 2);
    const auto second = readDigits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    const LocalDateTime time{*year, *month, *day, *hour, *minute, *second};
    if (!isValidLocalDateTime(time)) {
        return std::nullopt;
    }
    return time;
}

long long wholeDaysBetween(const LocalDateTime& from, const LocalDateTime& to) {
    // duration_cast truncates toward zero, so 36 hours back is -1 day, not -2.
    return chrono::duration_cast<chrono::days>(onTimeLine(to) - onTimeLine(from)).count();
}

LocalDateTime addSeconds(const LocalDateTime& time, long long seconds) {
    return fromTimeLine(onTimeLine(time) + chrono::seconds{seconds});
}

}  // namespace engine
