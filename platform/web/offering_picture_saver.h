#pragma once

#include <filesystem>

#include "platform/sdl/offscreen_picture_saver.h"

namespace engine {

// The browser's picture saver: the picture is drawn and written as on the desktop, into a
// folder of the page's memory (nothing piles up in its storage), and offered to the player:
// the share sheet where the browser shares files, else a download.
class OfferingPictureSaver final : public PictureSaver {
  public:
    explicit OfferingPictureSaver(std::filesystem::path folder, ConsoleLog* log = nullptr)
        : pictures_(std::move(folder), log) {}
    SavedPicture save(const Scene& scene, const Rect& area, const std::string& stem) override;
    // The shelf's kept boxes: drawn and written where asked, in the page's storage, never offered.
    SavedPicture saveTo(const Scene& scene, const Rect& area, const std::filesystem::path& file) override {
        return pictures_.saveTo(scene, area, file);
    }
    const std::filesystem::path& folder() const override { return pictures_.folder(); }

  private:
    OffscreenPictureSaver pictures_;
};

}  // namespace engine
