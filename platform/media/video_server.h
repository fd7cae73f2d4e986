#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/media/texture.h"

namespace engine {

// One opened video file, decoded as time goes by.
class VideoStream {
  public:
    virtual ~VideoStream() = default;
    // Lets `seconds` of playing time pass; true when a new frame is due to be shown.
    virtual bool advance(double seconds) = 0;
    // The frame to show now; null before the first one (and always where nothing decodes).
    virtual TextureHandle frame() const = 0;
    virtual bool ended() const = 0;
    virtual void rewind() = 0;
};

// Opens local video files: a libavformat/libavcodec decoder on the desktop, a player that
// keeps only the state in headless runs.
class VideoServer {
  public:
    virtual ~VideoServer() = default;
    // Null with the reason in `error` when the file cannot be opened or holds no video.
    virtual std::unique_ptr<VideoStream> open(const std::filesystem::path& file, std::string* error) = 0;
};

}  // namespace engine
