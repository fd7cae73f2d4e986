/*
 * Turns the text of a script into a list of commands, line by line, and stops at the first bad
 * line with an error that names it. The first word of a line is looked up in a table that gives
 * its kind and whether it takes an argument. Numbers, key names and the two paths of a drag are
 * then parsed here, while other arguments are kept as text for the runner to interpret.
 */
#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

namespace tiffinora {

namespace {

// Cuts spaces, tabs and carriage returns from both ends, so CRLF line endings parse like LF ones.
// An all-blank text gives an empty view.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

struct KindName {
    std::string_view word;
    ScriptCommand::Kind kind;
    // Enforced both ways: true refuses a bare word, false refuses anything after it.
    bool takesArgument;
};

constexpr KindName kKinds[] = {
    {"frames", ScriptCommand::Kind::Frames, true},
    {"wait", ScriptCommand::Kind::Wait, true},
    {"tap", ScriptCommand::Kind::Tap, true},
    {"drag", ScriptCommand::Kind::Drag, true},
    {"press", ScriptCommand::Kind::Press, true},
    {"move", ScriptCommand::Kind::Move, true},
    {"release", ScriptCommand::Kind::Release, false},
    {"back", ScriptCommand::Kind::Back, false},
    {"key", ScriptCommand::Kind::Key, true},
    {"pause", ScriptCommand::Kind::Pause, false},
    {"resume", ScriptCommand::Kind::Resume, false},
    {"screenshot", ScriptCommand::Kind::Screenshot, true},
    {"expect-active", ScriptCommand::Kind::ExpectActive, true},
    {"expect-inactive", ScriptCommand::Kind::ExpectInactive, true},
    {"expect-focus", ScriptCommand::Kind::ExpectFocus, true},
    {"quit", ScriptCommand::Kind::Quit, false},
};

// The keys a script presses by name; Escape is the back key.
struct KeyName {
    std::string_view name;
    // Empty for Escape, which has no navigation key; the runner sends the back key instead.
    std::optional<engine::NavigationKey> key;
};

constexpr KeyName kKeyNames[] = {
    {"Left", engine::NavigationKey::Left},
    {"Right", engine::NavigationKey::Right},
    {"Up", engine::NavigationKey::Up},
    {"Down", engine::NavigationKey::Down},
    {"Return", engine::NavigationKey::Press},
    {"Space", engine::NavigationKey::Press},
    {"Escape", std::nullopt},
};

}  // namespace

std::optional<Script> parseScript(std::string_view text, std::string* error) {
    Script script;
    int lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        const std::string_view line = trim(text.substr(start, end - start));
        // Steps past the newline. After a last line without one this is size + 1, which still ends
        // the loop.
        start = end + 1;
        ++lineNumber;
        // The line has been counted already, so skipped lines keep later error numbers matching
        // the text.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const auto space = line.find_first_of(" \t");
        const std::string_view word = line.substr(0, space);
        const std::string_view argument = space == std::string_view::npos ? "" : trim(line.substr(space));
        // Returns nullopt so that the checks below can set the error and leave in one statement.
        const auto fail = [&](std::string_view why) {
            if (error != nullptr) {
                *error = fmt::format("script line {}: {}: {}", lineNumber, why, line);
            }
            return std::nullopt;
        };

        const KindName* known = nullptr;
        for (const KindName& kind : kKinds) {
            if (kind.word == word) {
                known = &kind;
            }
        }
        if (known == nullptr) {
            return fail("unknown command");
        }
        // Equal means a mismatch: an argument is wanted and absent, or not wanted and present. A
        // bare "tap" gives true == true and "release x" gives false == false, so both are refused.
        if (known->takesArgument == argument.empty()) {
            return fail(known->takesArgument ? "missing argument" : "unexpected argument");
        }

        ScriptCommand command;
        command.kind = known->kind;
        command.lineNumber = lineNumber;
        command.lineText = std::string(line);
        command.argument = std::string(argument);
        if (known->kind == ScriptCommand::Kind::Frames) {
            const auto [end, ec] =
                std::from_chars(argument.data(), argument.data() + argument.size(), command.frames);
            // The whole argument must be used up: "10.5" stops at the point and is refused.
            if (ec != std::errc() || end != argument.data() + argument.size() || command.frames < 0) {
                return fail("frames takes a whole number of frames");
            }
        } else if (known->kind == ScriptCommand::Kind::Wait) {
            const auto [end, ec] =
                std::from_chars(argument.data(), argument.data() + argument.size(), command.seconds);
            // from_chars also reads "inf" and "nan" as numbers, hence the finite check.
            if (ec != std::errc() || end != argument.data() + argument.size() ||
                !std::isfinite(command.seconds) || command.seconds < 0) {
                return fail("wait takes a number of seconds");
            }
        } else if (known->kind == ScriptCommand::Kind::Key) {
            const auto name = std::find_if(std::begin(kKeyNames), std::end(kKeyNames),
                                           [&](const KeyName& k) { return k.name == argument; });
            if (name == std::end(kKeyNames)) {
                return fail("key takes Left, Right, Up, Down, Return, Space or Escape");
            }
            command.key = name->key;
        } else if (known->kind == ScriptCommand::Kind::Drag) {
            const auto gap = argument.find_first_of(" \t");
            // "A B" splits into FROM "A" and TO "B"; with a third word, TO still holds a blank and
            // is refused. Paths in a drag therefore cannot contain spaces.
            const std::string_view to = gap == std::string_view::npos ? "" : trim(argument.substr(gap));
            if (to.empty() || to.find_first_of(" \t") != std::string_view::npos) {
                return fail("drag takes two paths, FROM and TO");
            }
            command.argument = std::string(argument.substr(0, gap));
            command.target = std::string(to);
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

}  // namespace tiffinora
