/*
 * Backs each video stream with a page video known by an integer id. open() checks the file, gets
 * the id and gives it to a stream; advance() then asks the page for a new picture and, when there
 * is one, copies its pixels into a texture for frame() to return. Until the first copy, frame()
 * returns an empty handle.
 */
#include "platform/web/web_video_server.h"

#include <cstdint>
#include <system_error>
#include <vector>

extern "C" {
int tiffinora_web_video_open(const char* path);
int tiffinora_web_video_advance(int id);
int tiffinora_web_video_width(int id);
int tiffinora_web_video_height(int id);
void tiffinora_web_video_copy_frame(int id, std::uint8_t* target);
int tiffinora_web_video_ended(int id);
void tiffinora_web_video_rewind(int id);
void tiffinora_web_video_close(int id);
}

namespace engine {

namespace {

// Owns its id: the destructor closes it, and copying is deleted so that no id is closed twice.
class WebVideoStream final : public VideoStream {
  public:
    WebVideoStream(int id, std::string name) : id_(id), name_(std::move(name)) {}
    ~WebVideoStream() override { tiffinora_web_video_close(id_); }
    WebVideoStream(const WebVideoStream&) = delete;
    WebVideoStream& operator=(const WebVideoStream&) = delete;

    // The element keeps its own time; the game's step only says that time goes on.
    bool advance(double) override {
        if (tiffinora_web_video_advance(id_) == 0) {
            return false;
        }
        const int width = tiffinora_web_video_width(id_);
        const int height = tiffinora_web_video_height(id_);
        if (width <= 0 || height <= 0) {
            return false;
        }
        // A new texture for each picture leaves the one frame() handed out before untouched. At 4
        // bytes a pixel, 640 x 360 takes 921600 bytes.
        auto picture = std::make_shared<Texture>();
        picture->width = width;
        picture->height = height;
        picture->rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        picture->name = name_;
        tiffinora_web_video_copy_frame(id_, picture->rgba.data());
        current_ = std::move(picture);
        return true;
    }
    TextureHandle frame() const override { return current_; }
    bool ended() const override { return tiffinora_web_video_ended(id_) != 0; }
    void rewind() override { tiffinora_web_video_rewind(id_); }

  private:
    int id_;
    std::string name_;
    TextureHandle current_;
};

}  // namespace

std::unique_ptr<VideoStream> WebVideoServer::open(const std::filesystem::path& file, std::string* error) {
    // With an error code the check does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        if (error != nullptr) {
            *error = "no video file " + file.string();
        }
        return nullptr;
    }
    const int id = tiffinora_web_video_open(file.c_str());
    return std::make_unique<WebVideoStream>(id, file.filename().string());
}

}  // namespace engine
