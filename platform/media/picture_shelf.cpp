/*
 * Keeps a folder of numbered PNG files, with the folder itself as the only record: names() lists
 * it afresh for each use. keep() clears leftovers, takes the number after the highest, has the
 * saver write a partial file, renames it into place and then drops the oldest. load() and remove()
 * reach a file through pathOf(), which gives an empty path for a name that does not fit the
 * pattern.
 */
#include "platform/media/picture_shelf.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/media/texture_decoding.h"
#include "platform/os/console_log.h"

namespace engine {

namespace {

constexpr std::string_view kPrefix = "box-";
constexpr std::string_view kSuffix = ".png";
// Numbers are written with this many digits, so that names sort as their numbers do.
constexpr int kDigits = 20;
// What the renderer draws at most: the whole design screen.
constexpr std::int64_t kMostPixels = std::int64_t{720} * 1280;
// Where a picture is written before it is renamed into place; a dot keeps it out of listings.
constexpr std::string_view kPartialPrefix = ".box-partial-";

// The name must have passed isPictureName: neither its length nor its digits are checked here.
std::uint64_t numberOf(std::string_view name) {
    std::uint64_t number = 0;
    for (const char digit : name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size())) {
        number = number * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    return number;
}

// The largest 64-bit number has 20 digits, so the width is the same for every number; 12 gets 18
// zeros in front.
std::string nameOf(std::uint64_t number) {
    std::string digits = std::to_string(number);
    digits.insert(0, static_cast<std::size_t>(std::max(0, kDigits - static_cast<int>(digits.size()))), '0');
    return std::string(kPrefix) + digits + std::string(kSuffix);
}

// Flushes a file or, with O_DIRECTORY in `flags`, a folder's entries; false when it cannot be
// opened or flushed.
bool syncPath(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

PictureShelf::PictureShelf(std::filesystem::path folder, std::size_t most, ConsoleLog* log)
    : folder_(std::move(folder)), most_(most), log_(log) {}

bool PictureShelf::isPictureName(std::string_view name) {
    // The exact length is tested first, so the prefix and suffix cannot overlap and the substr
    // below holds just the digits. As no separator can pass, pathOf stays inside the folder.
    if (name.size() != kPrefix.size() + kDigits + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix)) {
        return false;
    }
    const std::string_view digits = name.substr(kPrefix.size(), kDigits);
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::filesystem::path PictureShelf::pathOf(std::string_view name) const {
    return folder_.empty() || !isPictureName(name) ? std::filesystem::path() : folder_ / std::string(name);
}

std::vector<std::string> PictureShelf::names() const {
    std::vector<std::string> found;
    std::error_code code;
    if (folder_.empty() || !std::filesystem::is_directory(folder_, code)) {
        return found;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder_, code)) {
        std::string name = entry.path().filename().string();
        std::error_code regular;
        // An entry that vanishes during the listing is not a regular file, so it is skipped.
        if (isPictureName(name) && entry.is_regular_file(regular)) {
            found.push_back(std::move(name));
        }
    }
    // Equal widths make text order number order, so this is newest first. keep() relies on the
    // front being the highest number, dropOldest() on the oldest being at the back.
    std::sort(found.begin(), found.end(), std::greater<>());
    return found;
}

SavedPicture PictureShelf::keep(PictureSaver& saver, const Scene& scene, const Rect& area) {
    SavedPicture result;
    // Past this point `most_` is at least 1, so dropOldest() leaves the new picture in place.
    if (!keepsPictures()) {
        result.error = "this run keeps no boxes";
        return result;
    }
    std::error_code code;
    std::filesystem::create_directories(folder_, code);
    if (code) {
        result.error = "cannot make the folder " + folder_.string() + ": " + code.message();
        return result;
    }
    // What a process killed while it wrote left behind.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, code)) {
        // This removes every partial file, even one still being written, so only one keep() may
        // work on a folder at a time.
        if (entry.path().filename().string().starts_with(kPartialPrefix)) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
    const std::vector<std::string> shelved = names();
    // With 3, 4 and 5 on the shelf the next is 6; had 5 been removed, it would be 5 again.
    const std::uint64_t number = shelved.empty() ? 1 : numberOf(shelved.front()) + 1;
    const std::string name = nameOf(number);
    // The partial file lies in the same folder, so the rename stays within one file system and
    // replaces the name in a single step.
    const std::filesystem::path partial = folder_ / (std::string(kPartialPrefix) + name);
    const std::filesystem::path file = folder_ / name;
    const SavedPicture drawn = saver.saveTo(scene, area, partial);
    if (!drawn.ok()) {
        std::filesystem::remove(partial, code);
        result.error = drawn.error;
        return result;
    }
    // The contents are flushed before the rename; otherwise a power cut could leave the final name
    // on a file whose data never reached the disk.
    if (!syncPath(partial, O_RDONLY) || std::rename(partial.c_str(), file.c_str()) != 0) {
        std::filesystem::remove(partial, code);
        result.error = "cannot write the picture " + file.string();
        return result;
    }
    // Flushes the new name itself. The result is ignored because the picture is already in place.
    syncPath(folder_, O_RDONLY | O_DIRECTORY);
    result.file = file;
    dropOldest();
    return result;
}

void PictureShelf::dropOldest() {
    const std::vector<std::string> shelved = names();
    // With `most_` 3 and five names, indices 3 and 4 go, the two oldest. A file that cannot be
    // removed is listed and tried again at the next keep().
    for (std::size_t i = most_; i < shelved.size(); ++i) {
        remove(shelved[i]);
    }
}

TextureHandle PictureShelf::load(std::string_view name) const {
    const std::filesystem::path file = pathOf(name);
    std::ifstream in(file, std::ios::binary);
    if (file.empty() || !in) {
        warn("The kept box " + std::string(name) + " is missing: skipped");
        return nullptr;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    TextureHandle texture = decodeTexture(bytes, file.string(), kMostPixels, &error);
    if (!texture) {
        warn("The kept box " + std::string(name) + " cannot be read (" + error + "): skipped");
    }
    return texture;
}

bool PictureShelf::remove(std::string_view name) {
    const std::filesystem::path file = pathOf(name);
    std::error_code code;
    // False also when the file exists but could not be removed.
    return !file.empty() && std::filesystem::remove(file, code);
}

void PictureShelf::warn(const std::string& message) const {
    if (log_ != nullptr) {
        log_->warning(message);
    }
}

}  // namespace engine
