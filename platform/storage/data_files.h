#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The persistent files of the game: one flat folder (<data-dir>/files) of cached files.
// File names often come from outside (a server names the promotion videos), so every
// operation takes a plain file name only and refuses anything that could reach elsewhere.
class DataFiles {
  public:
    explicit DataFiles(std::filesystem::path directory) : directory_(std::move(directory)) {}
    // The files of a place that keeps none: nothing exists, no write succeeds and every path
    // is empty.
    DataFiles() = default;

    const std::filesystem::path& directory() const { return directory_; }

    // A name that can only mean a file directly in this folder: non-empty, at most 255 bytes,
    // not starting with "." (so never "." or "..", the one path part a name without slashes
    // has, nor a hidden file), no '/' or '\\', no control character (NUL, U+0001 to U+001F,
    // U+007F to U+009F). Dots further in are fine: "a..b.mp4". The one check of a name from
    // outside, for the hub's server names as well as for the files here.
    static bool isPlainFileName(std::string_view fileName);

    // True when a regular file of that name exists.
    bool exists(std::string_view fileName) const;

    // Replaces the file as a whole: the bytes go to a temporary file in the same folder,
    // are flushed to disk, and the temporary file is renamed over the old one. A reader
    // sees either the old or the new contents, never part of them, whatever happens.
    bool writeAllBytes(std::string_view fileName, std::string_view bytes);

    std::optional<std::string> readAllBytes(std::string_view fileName) const;

    // <directory>/<fileName>, or an empty path for a name that is not plain or without a
    // folder.
    std::filesystem::path pathOf(std::string_view fileName) const;

  private:
    std::filesystem::path directory_;
};

}  // namespace engine
