#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// In rising order: a console set to a level prints that level and those above it.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's console: information, warning and error lines. Each entry goes to every
// sink; the app adds one that prints information to standard output and warnings and errors
// to standard error (consoleStreamFor), tests read the captured entries.
class ConsoleLog {
  public:
    using Sink = std::function<void(const LogEntry&)>;

    // Debug lines (each sound started, each view shown) are written only while debugging is
    // on, so that callers may skip making them: `if (log.debugging()) log.debug(...)`.
    void debug(std::string_view text) {
        if (debugging_) {
            write(LogLevel::Debug, text);
        }
    }
    bool debugging() const { return debugging_; }
    void setDebugging(bool debugging) { debugging_ = debugging; }
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }

    // Capturing keeps every entry in memory; off by default so long runs do not grow.
    void setCapture(bool capture) { capture_ = capture; }
    const std::vector<LogEntry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;

  private:
    std::vector<Sink> sinks_;
    std::vector<LogEntry> entries_;
    bool capture_ = false;
    bool debugging_ = false;
};

// "debug: ", "info: ", "warning: " or "error: " followed by the text, unchanged.
std::string formatLogLine(const LogEntry& entry);

// The level named "debug", "info", "warning" or "error"; nothing for any other text.
std::optional<LogLevel> parseLogLevel(std::string_view name);

// Where a program prints an entry of this level: information to standard output, warnings and
// errors to standard error.
std::FILE* consoleStreamFor(LogLevel level);

// A sink that writes each entry of `minimum` or above to `out` as one formatted line, flushed
// at once so that whoever reads the output sees each line as it happens.
ConsoleLog::Sink printingSink(LogLevel minimum, std::FILE* out);

}  // namespace engine
