#pragma once

#include "platform/media/picture_saver.h"

namespace engine {

// The picture saver of a run that keeps no pictures: every save fails ("this run keeps no
// pictures") and writes nothing.
class RefusingPictureSaver final : public PictureSaver {
  public:
    SavedPicture save(const Scene& scene, const Rect& area, const std::string& stem) override;
    SavedPicture saveTo(const Scene& scene, const Rect& area, const std::filesystem::path& file) override;
    const std::filesystem::path& folder() const override { return folder_; }

  private:
    std::filesystem::path folder_;
};

}  // namespace engine
