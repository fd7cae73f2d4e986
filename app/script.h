#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tiffinora {

// One line of a headless script.
struct ScriptCommand {
    enum class Kind {
        Frames,
        Wait,
        Tap,
        Drag,
        Press,
        Move,
        Release,
        Back,
        Pause,
        Resume,
        Screenshot,
        ExpectActive,
        ExpectInactive,
        Quit
    };
    Kind kind = Kind::Frames;
    int lineNumber = 0;
    std::string lineText;
    int frames = 0;        // Frames
    double seconds = 0;    // Wait
    std::string argument;  // PATH or FILE; Drag: FROM
    std::string target;    // Drag: TO
};

struct Script {
    std::vector<ScriptCommand> commands;
};

// Parses the whole script before anything runs, so a bad line stops the run before its
// first frame. On failure returns nothing and names the line in `error`.
std::optional<Script> parseScript(std::string_view text, std::string* error);

}  // namespace tiffinora
