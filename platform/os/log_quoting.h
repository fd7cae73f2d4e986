#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` in double quotes for a log line, when it comes from outside (a server's file name,
// a package identifier): quotes and backslashes escaped with a backslash; control bytes (C0,
// DEL), C1 controls and bytes that are not UTF-8 written as \xNN. So a quoted text can neither
// end its quotes, nor start a forged line, nor send the terminal a control sequence; other
// UTF-8 text ("Café") reads as it is.
std::string quotedForLog(std::string_view text);

}  // namespace engine
