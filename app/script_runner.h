#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/script.h"
#include "app/script_host.h"

namespace tiffinora {

// Runs a parsed script against a host, one host frame per script frame (the host paces them).
// Returns the exit status: 0 when the script ran to its end or to `quit` (`quitReached` says
// which), 1 when a line failed (the message, naming the line, goes to `err`) or the host was
// closed before the script's end. A `wait` longer than can be run at the host's frame step
// fails before the first frame.
int runScript(const Script& script, ScriptHost& host, std::ostream& err, bool* quitReached = nullptr);

// Where a tap at the centre of `path` lands, through the same hit test a finger goes through.
// Empty when the tap reaches the object; otherwise why not (naming what took the tap).
std::optional<std::string> tapObject(ScriptHost& host, const std::string& path);

// A finger pressed at the centre of `from` (which it must reach, as a tap), moved to the
// centre of `to` over `steps` frames and lifted there. Empty when done; otherwise why not.
std::optional<std::string> dragObject(ScriptHost& host, const std::string& from, const std::string& to,
                                      int steps);

}  // namespace tiffinora
