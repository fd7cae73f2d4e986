#include "platform/storage/earlier_cache.h"

#include <fmt/format.h>

#include <system_error>

#include "platform/storage/data_files.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Moves one file, across file systems too; false with the reason.
bool moveFile(const fs::path& from, const fs::path& to, std::string* reason) {
    std::error_code code;
    fs::rename(from, to, code);
    if (code == std::errc::cross_device_link) {
        // A copy beside the target, then a rename, so the cache never holds part of a file.
        const fs::path partial = to.parent_path() / ("." + to.filename().string() + ".moving");
        code.clear();
        fs::copy_file(from, partial, fs::copy_options::overwrite_existing, code);
        if (!code) {
            fs::rename(partial, to, code);
        }
        if (code) {
            fs::remove(partial);
        } else {
            fs::remove(from, code);
        }
    }
    if (code) {
        *reason = code.message();
        return false;
    }
    return true;
}

}  // namespace

CacheMove moveEarlierCache(const fs::path& earlier, const fs::path& cache) {
    CacheMove result;
    std::error_code code;
    if (!fs::is_directory(earlier, code) || fs::equivalent(earlier, cache, code)) {
        return result;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(earlier, code)) {
        const std::string name = entry.path().filename().string();
        std::error_code entryCode;
        if (!entry.is_regular_file(entryCode)) {
            continue;
        }
        // A half-written file (its name starts with a dot, which no plain file name does).
        if (name.starts_with('.')) {
            fs::remove(entry.path(), entryCode);
            continue;
        }
        if (!DataFiles::isPlainFileName(name)) {
            continue;
        }
        const fs::path target = cache / name;
        if (fs::exists(target, entryCode)) {
            fs::remove(entry.path(), entryCode);
            ++result.kept;
            continue;
        }
        std::string reason;
        if (moveFile(entry.path(), target, &reason)) {
            ++result.moved;
        } else {
            result.problems.push_back(fmt::format("cannot move \"{}\" to \"{}\": {}", entry.path().string(),
                                                  target.string(), reason));
        }
    }
    if (code) {
        result.problems.push_back(fmt::format("cannot read \"{}\": {}", earlier.string(), code.message()));
    }
    // Only an empty folder goes: whatever could not move (or is not ours) stays with it.
    fs::remove(earlier, code);
    return result;
}

}  // namespace engine
