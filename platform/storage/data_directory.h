#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The data directory holds the preferences database and, beside it, the folder of
// persistent files:
//
//   <data-dir>/prefs.sqlite3   (plus its -wal and -shm companions)
//   <data-dir>/files/          cached files, see DataFiles
//
// The database never lives inside files/, so nothing that writes files can touch it.

// $XDG_DATA_HOME/tiffinora, else $HOME/.local/share/tiffinora; empty when neither is known.
std::filesystem::path defaultDataDirectory();

// The rule above with the environment given: either may be null. A relative XDG_DATA_HOME
// is ignored, as the XDG base directory rules ask.
std::filesystem::path defaultDataDirectoryFor(const char* xdgDataHome, const char* home);

// Where the player's pictures of the game go: $XDG_PICTURES_DIR/Tiffinora, else
// $HOME/Pictures/Tiffinora; empty when neither is known. A relative XDG_PICTURES_DIR is ignored.
std::filesystem::path defaultPicturesDirectory();
std::filesystem::path defaultPicturesDirectoryFor(const char* xdgPicturesDir, const char* home);

std::filesystem::path preferencesDatabasePath(const std::filesystem::path& dataDirectory);
std::filesystem::path filesDirectory(const std::filesystem::path& dataDirectory);

// Creates the directory when missing and checks that it can be written (by creating a file
// there, which also catches read-only mounts). On failure returns false with the reason.
bool prepareWritableDirectory(const std::filesystem::path& directory, std::string* error);

// Creates <dir> and <dir>/files when missing and checks that both can be written.
// On failure returns false and, when error is given, says which directory and why.
bool prepareDataDirectory(const std::filesystem::path& dataDirectory, std::string* error);

}  // namespace engine
