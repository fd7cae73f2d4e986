#include "tools/dev_server/file_cache.h"

#include <sys/stat.h>

#include <fmt/format.h>

#include "tools/dev_server/content_root.h"

namespace tiffinora::devserver {

namespace {

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

std::string entityTagOf(std::string_view bytes) {
    // FNV-1a, 64 bits: the tag only has to change when the bytes do.
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    return fmt::format("\"{:x}-{:016x}\"", bytes.size(), hash);
}

std::optional<FileVersion> FileCache::load(const std::filesystem::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    const std::string key = file.string();
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        const Entry& entry = found->second;
        if (entry.device == status.st_dev && entry.inode == status.st_ino && entry.size == status.st_size &&
            sameTime(entry.modified, status.st_mtim) && sameTime(entry.changed, status.st_ctim)) {
            recency_.splice(recency_.begin(), recency_, entry.recency);
            return entry.version;
        }
        forget(found);
    }
    std::optional<std::string> bytes = readWholeFile(file);
    if (!bytes) {
        return std::nullopt;
    }
    FileVersion version;
    version.etag = entityTagOf(*bytes);
    version.modified = status.st_mtim.tv_sec;
    version.bytes = std::make_shared<const std::string>(std::move(*bytes));
    // A file that changed while it was read keeps no entry: the next load reads it again.
    const size_t size = version.bytes->size();
    if (size > maxBytes_ || static_cast<off_t>(size) != status.st_size) {
        return version;
    }
    while (heldBytes_ + size > maxBytes_ && !recency_.empty()) {
        forget(entries_.find(recency_.back()));
    }
    recency_.push_front(key);
    entries_[key] = Entry{status.st_dev,  status.st_ino, status.st_size,  status.st_mtim,
                          status.st_ctim, version,       recency_.begin()};
    heldBytes_ += size;
    return version;
}

void FileCache::forget(std::unordered_map<std::string, Entry>::iterator entry) {
    heldBytes_ -= entry->second.version.bytes->size();
    recency_.erase(entry->second.recency);
    entries_.erase(entry);
}

}  // namespace tiffinora::devserver
