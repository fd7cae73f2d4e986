#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/picture_saver.h"
#include "platform/media/texture.h"

namespace engine {

class ConsoleLog;
class Scene;
struct Rect;

// The game's own pictures of what the player made, kept in a folder of their own (the data
// directory's "boxes"): the newest `most`, the oldest dropped first. Each is written whole or
// not at all (to a hidden temporary file, flushed, then renamed), so a process killed while it
// writes leaves the shelf as it was. A picture is named "box-<number>.png", each new number
// above every number on the shelf, so the names sort by age whatever the clock does. A file
// of the folder that is missing by the time it is read, or damaged, is skipped with a warning.
class PictureShelf {
  public:
    // A shelf that keeps nothing: no picture is kept and none is listed.
    PictureShelf() = default;
    PictureShelf(std::filesystem::path folder, std::size_t most, ConsoleLog* log = nullptr);

    bool keepsPictures() const { return !folder_.empty() && most_ > 0; }
    const std::filesystem::path& folder() const { return folder_; }
    std::size_t most() const { return most_; }

    // Draws the scene through `saver` and keeps the part of it in `area` (design units) under
    // a new name; then drops the oldest pictures beyond `most`. `file` is the new picture, or
    // `error` says why nothing was kept.
    SavedPicture keep(PictureSaver& saver, const Scene& scene, const Rect& area);
    // The pictures' names, newest first.
    std::vector<std::string> names() const;
    // The picture of that name; null, with a warning line, when it is missing or damaged.
    TextureHandle load(std::string_view name) const;
    // Takes the picture off the shelf; false when there was none of that name.
    bool remove(std::string_view name);
    // The picture's file; empty for a name that is no picture of the shelf.
    std::filesystem::path pathOf(std::string_view name) const;

    // Whether `name` is the name of a picture of the shelf ("box-<digits>.png").
    static bool isPictureName(std::string_view name);

  private:
    void dropOldest();
    void warn(const std::string& message) const;

    std::filesystem::path folder_;
    std::size_t most_ = 0;
    ConsoleLog* log_ = nullptr;
};

}  // namespace engine
