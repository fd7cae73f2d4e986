#pragma once

#include "platform/media/video_server.h"

namespace engine {

// Decodes local video files with libavformat and libavcodec into RGBA frames, in time.
class AvVideoServer : public VideoServer {
  public:
    std::unique_ptr<VideoStream> open(const std::filesystem::path& file, std::string* error) override;
};

}  // namespace engine
