/*
 * Chooses the folder for the program's data and checks that it can be written to. The environment
 * gives a base folder, the application's own folder is added to it, and prepareDataDirectory then
 * creates the result, checks that it is a directory and makes a trial file in it. Failures come
 * back as false with a text in error, which may be null.
 */
#include "platform/storage/data_directory.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/os/user_directories.h"

namespace engine {

namespace {

constexpr const char* kApplicationFolder = "tiffinora";

void setError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

// Creating and removing a file is the only check that also catches read-only mounts;
// permission bits alone do not (and do not stop root).
bool probeWritable(const std::filesystem::path& directory, std::string* reason) {
    std::string pattern = (directory / ".write-probe-XXXXXX").string();
    // mkstemp replaces the six X in place, so it needs a writable, null-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        *reason = std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(name.data());
    return true;
}

}  // namespace

bool prepareWritableDirectory(const std::filesystem::path& directory, std::string* error) {
    std::error_code code;
    // For a directory that already exists this returns false without an error, so the code is
    // tested and not the result.
    std::filesystem::create_directories(directory, code);
    if (code) {
        setError(error,
                 fmt::format("cannot create the directory \"{}\": {}", directory.string(), code.message()));
        return false;
    }
    if (!std::filesystem::is_directory(directory, code)) {
        setError(error, fmt::format("\"{}\" exists but is not a directory", directory.string()));
        return false;
    }
    // probeWritable writes its reason without a null check, so it gets a local string and not the
    // caller's pointer.
    std::string reason;
    if (!probeWritable(directory, &reason)) {
        setError(error, fmt::format("cannot write to the directory \"{}\": {}", directory.string(), reason));
        return false;
    }
    return true;
}

std::filesystem::path defaultDataDirectoryFor(const char* xdgDataHome, const char* home) {
    // A relative value is passed over, as the XDG rules ask: "data" with the home /home/u gives
    // /home/u/.local/share/tiffinora.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::filesystem::path(xdgDataHome) / kApplicationFolder;
    }
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / kApplicationFolder;
    }
    // An empty path means that no base was found; prepareDataDirectory turns it into an error of
    // its own.
    return {};
}

std::filesystem::path defaultDataDirectory() {
    const std::string home = homeDirectory();
    return defaultDataDirectoryFor(std::getenv("XDG_DATA_HOME"), home.c_str());
}

std::filesystem::path preferencesDatabasePath(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "prefs.sqlite3";
}

std::filesystem::path earlierFilesDirectory(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "files";
}

bool prepareDataDirectory(const std::filesystem::path& dataDirectory, std::string* error) {
    if (dataDirectory.empty()) {
        setError(error, "no data directory: neither XDG_DATA_HOME nor HOME is set");
        return false;
    }
    return prepareWritableDirectory(dataDirectory, error);
}

}  // namespace engine
