/*
 * Checks the text form of local date-times, the count of whole days between two of them, the fake
 * clock and the system clock. Format and parse are tested first, because the later tests use them
 * to build their inputs and to print readable failures. The system clock test changes the TZ
 * variable of the whole process for a moment and puts it back before checking anything.
 */
#include "platform/os/local_clock.h"
#include "tests/support/fake_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace engine {
namespace {

TEST(LocalDateTimeText, FormatsWithFixedWidthFields) {
    // Fields are padded with zeros, the year to four digits, so the year 987 prints as 0987.
    EXPECT_EQ(formatLocalDateTime({2024, 3, 7, 9, 5, 1}), "2024-03-07 09:05:01");
    EXPECT_EQ(formatLocalDateTime({987, 12, 31, 23, 59, 59}), "0987-12-31 23:59:59");
}

TEST(LocalDateTimeText, ParseReadsBackWhatFormatWrote) {
    // These cover the first and last years that fit the format, 1 and 9999, and a leap day.
    const LocalDateTime times[] = {
        {2024, 2, 29, 0, 0, 0}, {1, 1, 1, 0, 0, 0}, {9999, 12, 31, 23, 59, 59}, {2000, 10, 5, 12, 30, 45}};
    for (const LocalDateTime& time : times) {
        const auto parsed = parseLocalDateTime(formatLocalDateTime(time));
        ASSERT_TRUE(parsed.has_value()) << formatLocalDateTime(time);
        EXPECT_EQ(*parsed, time);
    }
}

TEST(LocalDateTimeText, ParseRejectsEverythingElse) {
    // The entries "+024" and "-9" have the right width but a sign where a digit belongs, which
    // number readers such as strtol would accept. Second 60 is refused, so a leap second cannot be
    // written.
    const char* const rejected[] = {
        "",
        "2024-03-07",
        "2024-03-07 09:05",
        "2024-03-07 09:05:01 ",
        " 2024-03-07 09:05:01",
        "2024-03-07T09:05:01",
        "2024/03/07 09:05:01",
        "07.03.2024 09:05:01",
        "3/7/2024 9:05:01 AM",
        "2024-3-07 09:05:01",
        "+024-03-07 09:05:01",
        "2024-03-07 09:05:0x",
        "2024-03-07 -9:05:01",
        "0000-01-01 00:00:00",  // there is no year 0
        "2024-00-07 09:05:01",
        "2024-13-07 09:05:01",
        "2024-03-00 09:05:01",
        "2024-03-32 09:05:01",
        "2024-04-31 09:05:01",
        "2024-02-30 09:05:01",
        "2023-02-29 09:05:01",  // not a leap year
        "1900-02-29 09:05:01",  // century, not a leap year
        "2024-03-07 24:00:00",
        "2024-03-07 09:60:01",
        "2024-03-07 09:05:60",
    };
    for (const char* text : rejected) {
        EXPECT_FALSE(parseLocalDateTime(text).has_value()) << '"' << text << '"';
    }
    EXPECT_TRUE(parseLocalDateTime("2000-02-29 00:00:00").has_value());  // 400-year rule
}

// The times are kept as text so that a failure message can show them.
struct DaysCase {
    const char* from;
    const char* to;
    long long days;
};

// The result is the elapsed seconds divided by 86400, with the fraction dropped. Going 36 hours
// back is -1.5 days and gives -1, where rounding down would give -2. The inputs name no zone, so
// each day counts as 24 hours.
TEST(WholeDaysBetween, CountsElapsedCivilTimeTruncatedTowardZero) {
    const DaysCase cases[] = {
        {"2024-03-07 10:00:00", "2024-03-07 10:00:00", 0},
        {"2024-03-07 10:00:00", "2024-03-08 09:00:00", 0},  // 23 hours
        {"2024-03-07 10:00:00", "2024-03-08 09:59:59", 0},  // one second short
        {"2024-03-07 10:00:00", "2024-03-08 10:00:00", 1},  // exactly one day
        {"2024-03-07 10:00:00", "2024-03-08 11:00:00", 1},  // 25 hours
        {"2024-03-07 23:59:59", "2024-03-08 00:00:01", 0},  // across midnight, 2 seconds
        {"2024-02-28 12:00:00", "2024-03-01 12:00:00", 2},  // leap day in between
        {"2023-02-28 12:00:00", "2023-03-01 12:00:00", 1},  // no leap day
        {"2023-12-31 00:00:00", "2024-12-31 00:00:00", 366},
        {"1999-12-31 23:00:00", "2000-01-01 01:00:00", 0},
        {"1970-01-01 00:00:00", "2000-01-01 00:00:00", 10957},
        {"1969-12-31 00:00:00", "1970-01-02 00:00:00", 2},   // before the epoch
        {"2024-03-08 10:00:00", "2024-03-07 11:00:00", 0},   // 23 hours back
        {"2024-03-08 10:00:00", "2024-03-07 10:00:00", -1},  // one day back
        {"2024-03-09 10:00:00", "2024-03-07 22:00:00", -1},  // 36 hours back: truncated, not floored
        {"2025-01-01 00:00:00", "2024-01-01 00:00:00", -366},
    };
    for (const DaysCase& c : cases) {
        const auto from = parseLocalDateTime(c.from);
        const auto to = parseLocalDateTime(c.to);
        // Dereferencing an empty optional is undefined, so a table entry that does not parse ends
        // the test here.
        ASSERT_TRUE(from && to) << c.from << " / " << c.to;
        EXPECT_EQ(wholeDaysBetween(*from, *to), c.days) << c.from << " -> " << c.to;
    }
}

TEST(FakeClock, AdvancesAcrossMonthYearAndLeapDays) {
    struct AdvanceCase {
        LocalDateTime start;
        long long seconds;
        LocalDateTime expected;
    };
    // Negative steps must borrow across fields just as positive ones carry. In the last case 30
    // seconds after the epoch minus 60 gives 30 seconds before it, which is 23:59:30 on the
    // previous day.
    const AdvanceCase cases[] = {
        {{2024, 3, 7, 10, 0, 0}, 25 * 3600, {2024, 3, 8, 11, 0, 0}},
        {{2024, 2, 28, 23, 59, 59}, 1, {2024, 2, 29, 0, 0, 0}},
        {{2023, 2, 28, 23, 59, 59}, 1, {2023, 3, 1, 0, 0, 0}},
        {{2023, 12, 31, 23, 0, 0}, 3600, {2024, 1, 1, 0, 0, 0}},
        {{2024, 1, 1, 0, 0, 0}, -1, {2023, 12, 31, 23, 59, 59}},
        {{1970, 1, 1, 0, 0, 30}, -60, {1969, 12, 31, 23, 59, 30}},
    };
    for (const AdvanceCase& c : cases) {
        FakeClock clock(c.start);
        clock.advance(c.seconds);
        EXPECT_EQ(formatLocalDateTime(clock.now()), formatLocalDateTime(c.expected))
            << formatLocalDateTime(c.start) << " + " << c.seconds;
    }
}

TEST(FakeClock, SetReplacesTheReading) {
    FakeClock clock({2024, 3, 7, 10, 0, 0});
    clock.set({2030, 1, 2, 3, 4, 5});
    EXPECT_EQ(clock.now(), (LocalDateTime{2030, 1, 2, 3, 4, 5}));
}

// The clock must read the zone's local time, not UTC: with a fixed zone 5:30 ahead of UTC
// the reading is the UTC calendar time plus that offset.
TEST(SystemClock, ReadsLocalTimeNotUtc) {
    const char* const previous = std::getenv("TZ");
    // The value is copied because setenv() may invalidate the text getenv() points to. Afterwards
    // the pointer only tells whether TZ was set at all.
    const std::string saved = previous ? previous : "";
    // In a POSIX zone text the offset is what must be added to local time to reach UTC, so -05:30
    // means ahead of UTC. tzset() makes the C library take up the new value.
    setenv("TZ", "XST-05:30", 1);
    tzset();

    // The second may change while the clock is read. Taking the time on both sides lets the
    // reading match either one.
    const std::time_t before = std::time(nullptr);
    const LocalDateTime reading = SystemClock().now();
    const std::time_t after = std::time(nullptr);

    // The zone is restored before the checks, because a failing ASSERT leaves the function and
    // would pass the changed zone on to later tests. A variable that was not set is removed, since
    // an empty TZ is not the same as none.
    if (previous) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();

    ASSERT_TRUE(isValidLocalDateTime(reading));
    bool matches = false;
    for (std::time_t instant : {before, after}) {
        std::tm utc{};
        gmtime_r(&instant, &utc);
        // The tm struct counts years from 1900 and months from 0, so 124 and 2 stand for March
        // 2024.
        const LocalDateTime utcReading{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                                       utc.tm_hour,        utc.tm_min,     utc.tm_sec};
        matches = matches || addSeconds(utcReading, 5 * 3600 + 30 * 60) == reading;
    }
    EXPECT_TRUE(matches) << formatLocalDateTime(reading);
}

}  // namespace
}  // namespace engine
