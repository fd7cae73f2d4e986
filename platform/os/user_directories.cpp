/*
 * Works out per-user folders as paths, without creating them or checking that they exist. Each
 * lookup falls through a chain of sources and gives an empty path when the chain runs out. The
 * general functions take the environment and home directory as arguments; the default ones pass in
 * those of the running process.
 */
#include "platform/os/user_directories.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <string_view>
#include <vector>

#include "platform/os/language_choice.h"

namespace engine {

namespace {

constexpr const char* kApplicationFolder = "tiffinora";
constexpr const char* kPicturesFolder = "Tiffinora";

// The value of user-dirs.dirs's line for `key`: KEY="$HOME/rest" or KEY="/absolute", with
// \" and \\ escaped; nothing when the file or the line is missing or names neither form.
std::optional<std::filesystem::path> userDirsEntry(const std::filesystem::path& file, std::string_view key,
                                                   const std::string& home) {
    std::ifstream in(file);
    std::string line;
    std::optional<std::filesystem::path> found;
    while (std::getline(in, line)) {
        const std::string_view text(line);
        const size_t start = text.find_first_not_of(" \t");
        // The key comparison comes before the second substr on purpose: once it matches, start +
        // key.size() is within the line, and substr throws beyond the end.
        if (start == std::string_view::npos || text[start] == '#' || text.substr(start, key.size()) != key ||
            text.substr(start + key.size(), 2) != "=\"") {
            continue;
        }
        std::string value;
        bool closed = false;
        for (size_t i = start + key.size() + 2; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) {
                value += text[++i];
            } else if (text[i] == '"') {
                closed = true;
                break;
            } else {
                value += text[i];
            }
        }
        // A value without its closing quote is skipped and leaves an earlier line's result
        // standing.
        if (!closed) {
            continue;
        }
        // The last line for the key counts, as the shell that sources the file would have it.
        if (value.starts_with("$HOME") && (value.size() == 5 || value[5] == '/') && !home.empty()) {
            // With home "/home/a", "$HOME/Bilder" gives "/home/a/Bilder" and "$HOME" alone gives
            // "/home/a". The test of the sixth character keeps "$HOMEWORK" from matching.
            found = std::filesystem::path(home + value.substr(5));
        } else if (value.starts_with('/')) {
            found = std::filesystem::path(value);
        } else {
            // A complete last line in neither form also cancels a usable earlier one.
            found.reset();
        }
    }
    return found;
}

bool isHomeItself(const std::filesystem::path& folder, const std::string& home) {
    // Appending an empty name ends both paths with a separator, so "/home/a" and "/home/a/"
    // compare equal. The comparison is on the text only; symbolic links are not followed.
    return !home.empty() &&
           folder.lexically_normal() / "" == std::filesystem::path(home).lexically_normal() / "";
}

}  // namespace

std::string homeDirectory() {
    if (const std::optional<std::string> home = processEnvironment("HOME"); home && !home->empty()) {
        return *home;
    }
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // A return of 0 with a null result means the user has no entry, so both are checked. The
    // strings of the entry live in buffer, and the return copies the directory out before buffer
    // goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

std::filesystem::path xdgApplicationDirectory(const Environment& environment, const char* variable,
                                              const std::string& home, const char* fallback,
                                              const char* application) {
    if (const std::optional<std::string> base = environment(variable); base && base->starts_with('/')) {
        return std::filesystem::path(*base) / application;
    }
    if (!home.empty()) {
        return std::filesystem::path(home) / fallback / application;
    }
    return {};
}

std::filesystem::path defaultCacheDirectory() {
    return xdgApplicationDirectory(processEnvironment, "XDG_CACHE_HOME", homeDirectory(), ".cache",
                                   kApplicationFolder);
}

std::filesystem::path picturesFolder(const Environment& environment, const std::string& home) {
    // The empty application name leaves the configuration folder itself, with a trailing
    // separator.
    const std::filesystem::path config =
        xdgApplicationDirectory(environment, "XDG_CONFIG_HOME", home, ".config", "");
    // Without this check an empty folder would make "user-dirs.dirs" a relative path, read from
    // the current directory.
    if (!config.empty()) {
        const std::optional<std::filesystem::path> named =
            userDirsEntry(config / "user-dirs.dirs", "XDG_PICTURES_DIR", home);
        if (named && !isHomeItself(*named, home)) {
            return *named;
        }
    }
    if (const std::optional<std::string> variable = environment("XDG_PICTURES_DIR");
        variable && variable->starts_with('/')) {
        return std::filesystem::path(*variable);
    }
    if (!home.empty()) {
        return std::filesystem::path(home) / "Pictures";
    }
    return {};
}

std::filesystem::path defaultPicturesDirectory() {
    const std::filesystem::path folder = picturesFolder(processEnvironment, homeDirectory());
    // An empty folder stays empty; appending to it would give a path relative to the current
    // directory.
    return folder.empty() ? folder : folder / kPicturesFolder;
}

}  // namespace engine
