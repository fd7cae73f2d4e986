#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The folders the desktop gives a user's programs, by the XDG base directory rules and the
// desktop's own user-dirs.dirs. A variable's value comes from `environment` (a variable's
// value, or nothing; processEnvironment for the process's own), so tests give their own.
using Environment = std::function<std::optional<std::string>(const char*)>;

// $HOME, else the account's home directory (services started without a HOME still have one);
// empty when neither is known.
std::string homeDirectory();

// <base>/<application>: the absolute base the variable names (XDG_DATA_HOME, XDG_CACHE_HOME,
// ...), else <home>/<fallback> (".local/share", ".cache"); empty when neither is known. A
// relative value is ignored, as the XDG base directory rules ask.
std::filesystem::path xdgApplicationDirectory(const Environment& environment, const char* variable,
                                              const std::string& home, const char* fallback,
                                              const char* application);

// Where cached files go: $XDG_CACHE_HOME/tiffinora, else ~/.cache/tiffinora.
std::filesystem::path defaultCacheDirectory();

// The desktop's pictures folder: the XDG_PICTURES_DIR line of user-dirs.dirs in
// $XDG_CONFIG_HOME (else ~/.config), as the desktop writes it ("$HOME/Bilder" or an absolute
// path); else an absolute XDG_PICTURES_DIR in the environment; else ~/Pictures. A line that
// names the home folder itself (the desktop's way of saying there is none) counts as no line.
// Empty when nothing is known.
std::filesystem::path picturesFolder(const Environment& environment, const std::string& home);

// The folder the game keeps the player's pictures in: "Tiffinora" in the pictures folder of
// this process's user.
std::filesystem::path defaultPicturesDirectory();

}  // namespace engine
