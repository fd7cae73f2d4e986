#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The data directory holds the preferences database:
//
//   <data-dir>/prefs.sqlite3   (plus its -wal and -shm companions)
//
// Cached files live in a cache directory of their own (see DataFiles and
// platform/storage/earlier_cache.h), never here, so nothing that writes files can touch the
// database. Earlier versions kept them in <data-dir>/files/.

// $XDG_DATA_HOME/tiffinora, else $HOME/.local/share/tiffinora; empty when neither is known.
std::filesystem::path defaultDataDirectory();

// The rule above with the environment given: either may be null. A relative XDG_DATA_HOME
// is ignored, as the XDG base directory rules ask.
std::filesystem::path defaultDataDirectoryFor(const char* xdgDataHome, const char* home);

std::filesystem::path preferencesDatabasePath(const std::filesystem::path& dataDirectory);
// <data-dir>/files, where earlier versions cached files.
std::filesystem::path earlierFilesDirectory(const std::filesystem::path& dataDirectory);

// Creates the directory when missing and checks that it can be written (by creating a file
// there, which also catches read-only mounts). On failure returns false with the reason.
bool prepareWritableDirectory(const std::filesystem::path& directory, std::string* error);

// Creates the data directory when missing and checks that it can be written. On failure
// returns false and, when error is given, says which directory and why.
bool prepareDataDirectory(const std::filesystem::path& dataDirectory, std::string* error);

}  // namespace engine
