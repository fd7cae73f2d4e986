#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/frame_input.h"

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
        Key,
        Pause,
        Resume,
        Screenshot,
        ExpectActive,
        ExpectInactive,
        ExpectFocus,
        Quit
    };
    Kind kind = Kind::Frames;
    int lineNumber = 0;
    std::string lineText;
    int frames = 0;        // Frames
    double seconds = 0;    // Wait
    std::string argument;  // PATH or FILE; Drag: FROM
    std::string target;    // Drag: TO
    // Key: the navigation key, or none for Escape (the back key).
    std::optional<engine::NavigationKey> key;
};

struct Script {
    std::vector<ScriptCommand> commands;
};

// Parses the whole script before anything runs, so a bad line stops the run before its
// first frame. On failure returns nothing and names the line in `error`.
std::optional<Script> parseScript(std::string_view text, std::string* error);

}  // namespace tiffinora
