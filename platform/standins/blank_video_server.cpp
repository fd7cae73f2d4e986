/*
 * Opens the same frameless stream whatever the path, without looking at the file or touching the
 * error string. The stream holds no state, so rewinding has nothing to reset.
 */
#include "platform/standins/blank_video_server.h"

namespace engine {

namespace {

class BlankVideoStream final : public VideoStream {
  public:
    bool advance(double) override { return false; }
    TextureHandle frame() const override { return nullptr; }
    bool ended() const override { return false; }
    void rewind() override {}
};

}  // namespace

std::unique_ptr<VideoStream> blankVideoStream() {
    return std::make_unique<BlankVideoStream>();
}

std::unique_ptr<VideoStream> BlankVideoServer::open(const std::filesystem::path&, std::string*) {
    return blankVideoStream();
}

}  // namespace engine
