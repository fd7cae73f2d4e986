#pragma once

#include <string>

#include "platform/scene/behaviour.h"

namespace engine {

// Plays a video file on its object: a source path and a play state. The scene object only
// says what should play; the front end's video server decodes and draws it.
class VideoPlayer : public Cloneable<VideoPlayer> {
  public:
    // A path in the local file system, such as a cached file of the data directory.
    std::string source;
    bool looping = true;

    bool isPlaying() const { return playing_; }
    void play() { playing_ = true; }
    void pause() { playing_ = false; }

  private:
    bool playing_ = false;
};

}  // namespace engine
