#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/media/audio_server.h"

namespace engine {

class ConsoleLog;
class ResourceStore;

// The audio server of headless runs and tests: nothing is heard, everything is recorded.
// Clips come from the resource store (their length read from the file) or are added by
// hand; time passes through advance(), as the headless driver's frames go by.
class RecordingAudioServer : public AudioServer {
  public:
    struct Voice {
        VoiceId id = 0;
        std::string clip;
        bool loop = false;
        bool muted = false;
        bool stopped = false;
        double remaining = 0;
    };

    explicit RecordingAudioServer(ResourceStore* store = nullptr, ConsoleLog* log = nullptr);

    // A clip known without a file, for tests.
    AudioClipHandle addClip(std::string name, double seconds);

    AudioClipHandle clip(std::string_view name) override;
    VoiceId play(const AudioClip& clip, bool loop, bool muted) override;
    void stop(VoiceId voice) override;
    void setMuted(VoiceId voice, bool muted) override;
    bool isPlaying(VoiceId voice) const override;
    void setGlobalPause(bool paused) override { paused_ = paused; }
    bool globalPause() const override { return paused_; }

    // One-shot voices run down while the global pause is off.
    void advance(double seconds);

    // Every voice ever started, in order.
    const std::vector<Voice>& voices() const { return voices_; }
    const Voice* voice(VoiceId id) const;
    // The names of the clips started, in order.
    std::vector<std::string> played() const;
    // Playing, not muted and not held by the global pause.
    bool isAudible(VoiceId voice) const;

  private:
    Voice* find(VoiceId id);

    ResourceStore* store_;
    ConsoleLog* log_;
    std::map<std::string, AudioClipHandle, std::less<>> clips_;
    std::vector<Voice> voices_;
    bool paused_ = false;
};

}  // namespace engine
