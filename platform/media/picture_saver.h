#pragma once

#include <filesystem>
#include <string>

#include "platform/scene/rect.h"

namespace engine {

class Scene;

// What a picture saver wrote: the new file, or why nothing was written.
struct SavedPicture {
    std::filesystem::path file;
    std::string error;

    bool ok() const { return error.empty(); }
};

// Keeps pictures of the game for the player: draws the scene as it stands and writes a part
// of the design screen as a PNG into the saver's folder (made when missing). A picture is
// named "<stem>.png", or "<stem> 2.png" and so on when that name is taken: an existing file is
// never replaced.
class PictureSaver {
  public:
    virtual ~PictureSaver() = default;

    // `area` is in design units; the part of it off the design screen is left out.
    virtual SavedPicture save(const Scene& scene, const Rect& area, const std::string& stem) = 0;
    // The same picture written to exactly `file`, whatever is there (for a caller that picks
    // its own names and renames the file into place).
    virtual SavedPicture saveTo(const Scene& scene, const Rect& area, const std::filesystem::path& file) = 0;
    virtual const std::filesystem::path& folder() const = 0;
};

}  // namespace engine
