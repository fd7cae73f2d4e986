/*
 * Passes each log entry to the sinks in the order they were added, then keeps a copy if capturing
 * is on. Searches see only those captured copies, so they find nothing written while capturing was
 * off.
 */
#include "platform/os/console_log.h"

#include <algorithm>

namespace engine {

void ConsoleLog::write(LogLevel level, std::string_view text) {
    const LogEntry entry{level, std::string(text)};
    // Sinks run inside the caller's write(); one that called addSink() on this log could
    // invalidate this loop.
    for (const Sink& sink : sinks_) {
        sink(entry);
    }
    if (capture_) {
        entries_.push_back(entry);
    }
}

bool ConsoleLog::contains(std::string_view text) const {
    return count(text) > 0;
}

// Counts matching entries, not occurrences: "a b a" counts once for "a". An empty text matches
// every captured entry.
size_t ConsoleLog::count(std::string_view text) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& entry) {
        return entry.text.find(text) != std::string::npos;
    }));
}

std::string formatLogLine(const LogEntry& entry) {
    switch (entry.level) {
        case LogLevel::Debug:
            return "debug: " + entry.text;
        case LogLevel::Info:
            return "info: " + entry.text;
        case LogLevel::Warning:
            return "warning: " + entry.text;
        case LogLevel::Error:
            return "error: " + entry.text;
    }
    return entry.text;
}

std::optional<LogLevel> parseLogLevel(std::string_view name) {
    if (name == "debug") {
        return LogLevel::Debug;
    }
    if (name == "info") {
        return LogLevel::Info;
    }
    if (name == "warning") {
        return LogLevel::Warning;
    }
    if (name == "error") {
        return LogLevel::Error;
    }
    return std::nullopt;
}

std::FILE* consoleStreamFor(LogLevel level) {
    // Relies on the declared order of LogLevel.
    return level <= LogLevel::Info ? stdout : stderr;
}

// The sink keeps only the pointer, so `out` must stay open as long as the sink is in use.
ConsoleLog::Sink printingSink(LogLevel minimum, std::FILE* out) {
    return [minimum, out](const LogEntry& entry) {
        if (entry.level < minimum) {
            return;
        }
        const std::string line = formatLogLine(entry) + "\n";
        std::fwrite(line.data(), 1, line.size(), out);
        std::fflush(out);
    };
}

}  // namespace engine
