#pragma once

#include "platform/media/video_server.h"

namespace engine {

// The video server of headless runs: opens any readable file and keeps only the player's
// state; no frame is decoded and the video never ends by itself.
class StateVideoServer : public VideoServer {
  public:
    std::unique_ptr<VideoStream> open(const std::filesystem::path& file, std::string* error) override;
};

}  // namespace engine
