#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace tiffinora::devserver {

// A file's bytes with what names this version of it.
struct FileVersion {
    std::shared_ptr<const std::string> bytes;
    // A strong entity tag from the length and the bytes themselves, so every server that holds
    // the same file gives the same tag, whatever the file's time on that machine.
    std::string etag;
    time_t modified = 0;  // seconds since the epoch
};

// Files read once and kept while they stay the same: every load asks the file system for the
// file's identity, length and times, and reads it again when any of them changed. Keeps at
// most `maxBytes`, dropping the least recently loaded files first; a larger file is read
// on every load.
class FileCache {
  public:
    explicit FileCache(size_t maxBytes) : maxBytes_(maxBytes) {}

    // Nothing when the file is not a regular file or cannot be read.
    std::optional<FileVersion> load(const std::filesystem::path& file);

  private:
    struct Entry {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        FileVersion version;
        std::list<std::string>::iterator recency;
    };

    void forget(std::unordered_map<std::string, Entry>::iterator entry);

    const size_t maxBytes_;
    size_t heldBytes_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> recency_;  // most recently loaded first
};

// The entity tag of `bytes`: "\"<length>-<hash>\"" in hexadecimal.
std::string entityTagOf(std::string_view bytes);

}  // namespace tiffinora::devserver
