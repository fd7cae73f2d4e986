/*
 * Steps an opened video stream by the frame time and hands its frames to a RawImage as the
 * texture. play() only opens the file if needed and raises playing_; the showing happens in
 * onUpdate. pause() keeps the stream, so a later play() carries on with it unless source has
 * changed.
 */
#include "platform/playback/video_player.h"

#include "platform/os/console_log.h"
#include "platform/platform.h"
#include "platform/scene/frame_time.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/raw_image.h"

namespace engine {

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Cloneable(other),
      source(other.source),
      isLooping(other.isLooping),
      playOnAwake(other.playOnAwake),
      targetImage(other.targetImage) {}

void VideoPlayer::play() {
    if (!stream_ || openedSource_ != source) {
        if (!open()) {
            playing_ = false;
            return;
        }
    }
    playing_ = true;
}

void VideoPlayer::pause() {
    playing_ = false;
}

void VideoPlayer::stop() {
    playing_ = false;
    if (stream_) {
        stream_->rewind();
    }
}

bool VideoPlayer::open() {
    stream_.reset();
    // Recorded even if opening fails; play() still tries again then, because stream_ is null.
    openedSource_ = source;
    if (source.empty()) {
        platform().log->warning("Video player on '" + object().name() + "' has no source to play");
        return false;
    }
    std::string error;
    stream_ = platform().video->open(source, &error);
    if (!stream_) {
        platform().log->warning("Cannot play video '" + source + "': " + error);
        return false;
    }
    return true;
}

void VideoPlayer::onEnable() {
    if (playOnAwake) {
        play();
    }
}

void VideoPlayer::onUpdate() {
    if (!playing_ || !stream_) {
        return;
    }
    // Unscaled time keeps the real pace: at a timeScale of 0.5, a 0.02 s frame advances the video
    // by 0.02 s, not 0.01 s.
    if (stream_->advance(time().unscaledDeltaTime)) {
        showFrame();
    }
    // Checked after showFrame(), so a frame that arrives with the end is shown before any rewind.
    if (stream_->ended()) {
        if (isLooping) {
            stream_->rewind();
        } else {
            playing_ = false;
        }
    }
}

void VideoPlayer::showFrame() {
    RawImage* image = targetImage ? targetImage.get() : object().getComponent<RawImage>();
    if (image != nullptr) {
        image->texture = stream_->frame();
    }
}

void VideoPlayer::visitRefs(RefVisitor& visitor) {
    visitor(targetImage);
}

bool VideoPlayer::isBusy() const {
    return playing_ && stream_ != nullptr;
}

}  // namespace engine
