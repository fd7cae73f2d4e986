#pragma once

#include <filesystem>
#include <memory>

#include "platform/media/picture_saver.h"

namespace engine {

class ConsoleLog;
class OffscreenRenderer;

// The picture saver of both drivers: the scene is drawn by the screenshots' offscreen
// renderer (made at the first picture) and cut to the area asked for.
class OffscreenPictureSaver : public PictureSaver {
  public:
    OffscreenPictureSaver(std::filesystem::path folder, ConsoleLog* log = nullptr);
    ~OffscreenPictureSaver() override;

    SavedPicture save(const Scene& scene, const Rect& area, const std::string& stem) override;
    SavedPicture saveTo(const Scene& scene, const Rect& area, const std::filesystem::path& file) override;
    const std::filesystem::path& folder() const override { return folder_; }

  private:
    std::filesystem::path folder_;
    ConsoleLog* log_;
    std::unique_ptr<OffscreenRenderer> renderer_;
};

}  // namespace engine
