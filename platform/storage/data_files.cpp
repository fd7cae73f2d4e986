#include "platform/storage/data_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr size_t kMaxFileNameBytes = 255;

// A write may take fewer bytes than offered, so the loop goes on with the rest: 4 of 10 taken
// leaves 6. An interrupted call is repeated with the same bytes, and empty input succeeds without
// a write.
bool writeFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes a finished rename survive a power cut, not only a crash of the process.
void syncDirectory(const std::filesystem::path& directory) {
    // A failure here is not reported, since the new file is already in place.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool DataFiles::isPlainFileName(std::string_view fileName) {
    // A leading dot refuses ".", "..", hidden files and this folder's own ".write-" files; a
    // name without slashes has no other path part, so dots further in ("a..b.mp4") are fine.
    if (fileName.empty() || fileName.size() > kMaxFileNameBytes || fileName.front() == '.') {
        return false;
    }
    for (size_t at = 0; at < fileName.size(); ++at) {
        const auto byte = static_cast<unsigned char>(fileName[at]);
        if (byte == '/' || byte == '\\' || byte < 0x20 || byte == 0x7f) {
            return false;
        }
        // U+0080 to U+009F, the other control characters, are 0xC2 0x80 to 0xC2 0x9F in UTF-8.
        const auto next = at + 1 < fileName.size() ? static_cast<unsigned char>(fileName[at + 1]) : 0u;
        if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            return false;
        }
    }
    return true;
}

std::filesystem::path DataFiles::pathOf(std::string_view fileName) const {
    if (directory_.empty() || !isPlainFileName(fileName)) {
        return {};
    }
    return directory_ / std::filesystem::path(fileName);
}

bool DataFiles::exists(std::string_view fileName) const {
    const std::filesystem::path path = pathOf(fileName);
    std::error_code code;
    // The error code keeps a failed lookup from throwing; it counts as not existing.
    return !path.empty() && std::filesystem::is_regular_file(path, code);
}

bool DataFiles::writeAllBytes(std::string_view fileName, std::string_view bytes) {
    const std::filesystem::path path = pathOf(fileName);
    if (path.empty()) {
        return false;
    }
    // The dot keeps half-written files out of plain listings; mkostemp picks a fresh name.
    const std::string pattern = (directory_ / ".write-XXXXXX").string();
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // The bytes must be on disk before the rename, or a power cut could leave the new name on
    // incomplete contents.
    const bool written = writeFully(fd, bytes) && ::fsync(fd) == 0;
    // Closed on its own line so that the descriptor is released even when writing failed.
    const bool closed = ::close(fd) == 0;
    // The rename runs only after a good write and close; on any failure the old file stays
    // untouched and the temporary one is removed.
    if (!written || !closed || std::rename(temporary.data(), path.c_str()) != 0) {
        ::unlink(temporary.data());
        return false;
    }
    syncDirectory(directory_);
    return true;
}

std::optional<std::string> DataFiles::readAllBytes(std::string_view fileName) const {
    // Turns away directories as well as missing files. An empty file passes and yields an empty
    // string, not nullopt.
    if (!exists(fileName)) {
        return std::nullopt;
    }
    std::ifstream stream(pathOf(fileName), std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
