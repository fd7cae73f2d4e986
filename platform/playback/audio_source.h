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
    // The level of the source's own clip, 0 to 1.
    float volume = 1;

    // Starts the clip from its beginning (stopping the source's own voice first).
    void play();
    void stop();
    // Plays `oneShot` once over whatever the source plays, at `level` (0 to 1).
    void playOneShot(const AudioClipHandle& oneShot, float level = 1);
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
          volume(other.volume),
          mute_(other.mute_) {}

    void onEnable() override;
    void onDisable() override;

  private:
    AudioServer& server() const;
    // Starts a voice and, while the console is debugging, says so.
    VoiceId start(const AudioClip& sound, bool looping, float level);
    void forgetEndedOneShots();

    bool mute_ = false;
    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
};

}  // namespace engine
