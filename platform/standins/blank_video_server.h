#pragma once

#include "platform/media/video_server.h"

namespace engine {

// The video server of a place that plays no video: every file opens as a stream that
// shows no frame and never ends, so a player keeps its placeholder picture.
class BlankVideoServer final : public VideoServer {
  public:
    std::unique_ptr<VideoStream> open(const std::filesystem::path& file, std::string* error) override;
};

// A stream that shows no frame and never ends; also what the headless video server opens.
std::unique_ptr<VideoStream> blankVideoStream();

}  // namespace engine
