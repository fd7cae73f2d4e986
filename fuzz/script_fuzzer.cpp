// A headless script, parsed whole as the app parses it before the first frame.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/script.h"
#include "fuzz/fuzz_support.h"

using tiffinora::fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto script = tiffinora::parseScript(tiffinora::fuzzing::asText(data, size), &error);
    if (!script) {
        check(error.starts_with("script line "), "a refused script does not name its line");
        return 0;
    }
    // Starting from 0 makes the first command's line number at least 1.
    int previousLine = 0;
    for (const tiffinora::ScriptCommand& command : script->commands) {
        // Strictly greater, so two commands can't share a line; gaps are fine.
        check(command.lineNumber > previousLine, "commands are not in line order");
        check(!command.lineText.empty(), "a command without its line");
        check(command.frames >= 0, "a negative frame count");
        // NaN would fail the comparison by itself, but infinity is >= 0 and only isfinite() stops
        // it.
        check(std::isfinite(command.seconds) && command.seconds >= 0, "a wait that is not a length of time");
        previousLine = command.lineNumber;
    }
    return 0;
}
