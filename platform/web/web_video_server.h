#pragma once

#include "platform/media/video_server.h"

namespace engine {

// Plays videos through a <video> element of the page, never shown itself: the file (a cached
// promotion video in the page's storage) is handed to it as a blob, it plays muted on the
// browser's own clock from the stream's first advance, and each new picture is copied into a
// texture the game draws. A file the browser cannot decode opens as a stream without
// pictures, so the player keeps its placeholder picture.
class WebVideoServer final : public VideoServer {
  public:
    std::unique_ptr<VideoStream> open(const std::filesystem::path& file, std::string* error) override;
};

}  // namespace engine
