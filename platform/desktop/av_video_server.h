#pragma once

#include <memory>
#include <string>

#include "platform/desktop/av_library_names.h"
#include "platform/media/video_server.h"

namespace engine {

struct AvLibrary;

// Decodes local video files with libavformat and libavcodec into RGBA frames, in time. The
// libraries are loaded when the first video opens; when they cannot be, every open fails
// with the reason, which the player logs as a warning.
class AvVideoServer : public VideoServer {
  public:
    AvVideoServer();
    explicit AvVideoServer(AvLibraryNames libraries);
    ~AvVideoServer() override;

    std::unique_ptr<VideoStream> open(const std::filesystem::path& file, std::string* error) override;

    // Whether the decoder's libraries have been loaded (only once something was opened).
    bool decoderLoaded() const { return library_ != nullptr; }

  private:
    AvLibraryNames libraries_;
    std::shared_ptr<const AvLibrary> library_;
    bool triedLoading_ = false;
    std::string loadError_;
};

}  // namespace engine
