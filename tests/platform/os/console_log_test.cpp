/*
 * Checks how log level names are read and how a ConsoleLog hands its entries to a printing sink
 * and to its own capture. The printing tests let the sink write to a temporary file, then rewind
 * it and read back what arrived. The sink's minimum level limits what is printed, while the
 * debugging switch decides whether a debug line becomes an entry at all.
 */
#include "platform/os/console_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace engine {
namespace {

TEST(LogLevelNames, ReadExactlyTheFourLevels) {
    EXPECT_EQ(parseLogLevel("debug"), LogLevel::Debug);
    EXPECT_EQ(parseLogLevel("info"), LogLevel::Info);
    EXPECT_EQ(parseLogLevel("warning"), LogLevel::Warning);
    EXPECT_EQ(parseLogLevel("error"), LogLevel::Error);
    // Matching is exact: a capital letter, a short form or a trailing space is enough to make a
    // name unknown.
    for (const char* bad : {"", "Info", "warn", "Debug", "verbose", "error "}) {
        EXPECT_EQ(parseLogLevel(bad), std::nullopt) << bad;
    }
}

// What a printing sink set to `minimum` writes for one entry of each level.
std::string printedAt(LogLevel minimum) {
    // The sink is given the bare file pointer, so the file is declared before the log and is
    // closed after the log is gone.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    ConsoleLog log;
    log.addSink(printingSink(minimum, file.get()));
    log.info("one");
    log.warning("two");
    log.error("three");
    // A stream that was written to must be repositioned before it is read; rewinding does that and
    // goes back to the first line.
    std::rewind(file.get());
    std::string text;
    for (int c = std::fgetc(file.get()); c != EOF; c = std::fgetc(file.get())) {
        text += static_cast<char>(c);
    }
    return text;
}

TEST(PrintingSink, PrintsTheChosenLevelAndThoseAboveIt) {
    EXPECT_EQ(printedAt(LogLevel::Info), "info: one\nwarning: two\nerror: three\n");
    EXPECT_EQ(printedAt(LogLevel::Warning), "warning: two\nerror: three\n");
    EXPECT_EQ(printedAt(LogLevel::Error), "error: three\n");
}

TEST(ConsoleDebugLines, AreWrittenOnlyWhileDebugging) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    ConsoleLog log;
    log.setCapture(true);
    // The sink lets debug lines through, so the missing line below can be due only to the log's
    // own switch.
    log.addSink(printingSink(LogLevel::Debug, file.get()));
    log.debug("not asked for");
    EXPECT_TRUE(log.entries().empty());
    log.setDebugging(true);
    log.debug("sound sounds/click volume 0.55");
    log.info("one");
    ASSERT_EQ(log.entries().size(), 2u);
    std::rewind(file.get());
    char line[64] = {};
    // The first line in the file must be the second debug message; had the earlier one been
    // printed, it would be read here instead.
    ASSERT_NE(std::fgets(line, sizeof line, file.get()), nullptr);
    EXPECT_STREQ(line, "debug: sound sounds/click volume 0.55\n");
}

TEST(PrintingSink, TheLevelFiltersOnlyThePrintedLinesNotTheCapture) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    ConsoleLog log;
    log.setCapture(true);
    log.addSink(printingSink(LogLevel::Error, file.get()));
    log.info("kept for the tests and the on-screen log");
    EXPECT_TRUE(log.contains("kept for the tests"));
    EXPECT_EQ(std::ftell(file.get()), 0);
}

}  // namespace
}  // namespace engine
