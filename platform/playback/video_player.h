#pragma once

#include <memory>
#include <string>

#include "platform/media/video_server.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace engine {

class RawImage;

// Plays a local video file onto a RawImage (`targetImage`, by default the one on its own
// object), in real time. A file that cannot be opened gives one warning and leaves the
// player stopped; nothing else happens. Frames come through the scene's video server.
class VideoPlayer : public Cloneable<VideoPlayer> {
  public:
    // The file to play; changing it takes effect at the next play().
    std::string source;
    bool isLooping = true;
    bool playOnAwake = false;
    Ref<RawImage> targetImage;

    VideoPlayer() = default;
    // A copy keeps the settings, not the opened file.
    VideoPlayer(const VideoPlayer& other);

    void play();
    void pause();
    // Stops and goes back to the beginning.
    void stop();
    bool isPlaying() const { return playing_; }
    // The frame shown now, if any.
    TextureHandle texture() const { return stream_ ? stream_->frame() : nullptr; }

    void onEnable() override;
    void onDisable() override { pause(); }
    void onUpdate() override;
    bool isBusy() const override;
    void visitRefs(RefVisitor& visitor) override;

  private:
    bool open();
    void showFrame();

    std::unique_ptr<VideoStream> stream_;
    std::string openedSource_;
    bool playing_ = false;
};

}  // namespace engine
