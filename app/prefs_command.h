#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

namespace tiffinora {

// `tiffinora prefs list|get KEY|set KEY VALUE|set --int KEY N|clear`, already parsed.
struct PrefsRequest {
    enum class Action { List, Get, Set, SetInt, Clear };

    Action action = Action::List;
    std::string key;
    std::string value;  // the text for Set, the decimal integer for SetInt
    std::filesystem::path dataDir;
};

// Reads or edits the preferences store of request.dataDir and returns the exit status:
// 0 on success, 1 on any failure (missing key, bad integer, store that cannot be opened or
// saved), with a message on err. `list` prints "KEY\tstring|int\tVALUE" a line, sorted by
// key, with backslash, tab, CR and newline written as \\, \t, \r and \n so that every entry
// stays on its line; `get` prints the value as stored. `list`, `get` and `clear` on a data
// directory without a database create nothing.
int runPrefsCommand(const PrefsRequest& request, std::ostream& out, std::ostream& err);

}  // namespace tiffinora
