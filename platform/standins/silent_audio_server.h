#pragma once

#include "platform/media/audio_server.h"

namespace engine {

// The audio server of a place without sound: every clip exists and lasts no time, and no
// voice ever plays, so whatever plays a sound hears nothing and goes on.
class SilentAudioServer final : public AudioServer {
  public:
    AudioClipHandle clip(std::string_view name) override;
    using AudioServer::play;
    VoiceId play(const AudioClip& clip, bool loop, bool muted, float volume) override;
    void stop(VoiceId) override {}
    void setMuted(VoiceId, bool) override {}
    bool isPlaying(VoiceId) const override { return false; }
    void setGlobalPause(bool paused) override { paused_ = paused; }
    bool globalPause() const override { return paused_; }

  private:
    VoiceId lastVoice_ = 0;
    bool paused_ = false;
};

}  // namespace engine
