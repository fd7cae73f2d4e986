#pragma once

#include <vector>

#include "platform/media/audio_server.h"
#include "platform/scene/behaviour.h"

namespace engine {

// A sound player on an object: its own clip (music, a loop) on one voice, plus any number
// of one-shots over it. Mute silences the voice and the one-shots alike. It plays through
// the scene's audio server and does nothing without one. Its sounds stop when it is
// disabled or destroyed.
class AudioSource : public Cloneable<AudioSource> {
  public:
    AudioClipHandle clip;
    bool loop = false;
    bool playOnAwake = false;

    // Starts the clip from its beginning (stopping the source's own voice first).
    void play();
    void stop();
    // Plays `oneShot` once over whatever the source plays.
    void playOneShot(const AudioClipHandle& oneShot);
    bool isPlaying() const;

    bool mute() const { return mute_; }
    void setMute(bool mute);

    // A copy keeps the settings, not the voices.
    AudioSource() = default;
    AudioSource(const AudioSource& other)
        : Cloneable(other),
          clip(other.clip),
          loop(other.loop),
          playOnAwake(other.playOnAwake),
          mute_(other.mute_) {}

    void onEnable() override;
    void onDisable() override;

  private:
    AudioServer& server() const;
    void forgetEndedOneShots();

    bool mute_ = false;
    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
};

}  // namespace engine
