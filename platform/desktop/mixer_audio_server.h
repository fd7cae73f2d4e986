#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/audio_server.h"

struct Mix_Chunk;

namespace engine {

class ConsoleLog;
struct MixerLibrary;
class ResourceStore;

// The desktop's audio server on SDL2_mixer: every voice is a mixer channel playing a clip
// loaded whole when it first plays (its length is read from the file's header before). The
// mixer library is opened with the server, so runs without a window never load it, and only
// once an audio device has opened, so machines without one never load it either. Without the
// library or an audio device it stays silent and says so once.
class MixerAudioServer : public AudioServer {
  public:
    MixerAudioServer(ResourceStore& store, ConsoleLog& log);
    MixerAudioServer(const MixerAudioServer&) = delete;
    MixerAudioServer& operator=(const MixerAudioServer&) = delete;
    ~MixerAudioServer() override;

    bool hasDevice() const { return open_; }

    AudioClipHandle clip(std::string_view name) override;
    using AudioServer::play;
    VoiceId play(const AudioClip& clip, bool loop, bool muted, float volume) override;
    void stop(VoiceId voice) override;
    void setMuted(VoiceId voice, bool muted) override;
    bool isPlaying(VoiceId voice) const override;
    void setGlobalPause(bool paused) override;
    bool globalPause() const override { return paused_; }

  private:
    struct LoadedClip {
        AudioClipHandle clip;
        std::filesystem::path file;
        Mix_Chunk* chunk = nullptr;  // read at the first play
        bool unreadable = false;     // tried, and said so once
    };
    // The clip's samples, read now if they were not; null when the file cannot be read.
    Mix_Chunk* samplesOf(LoadedClip& loaded);
    // The channel of a voice that still owns it, or -1.
    int channelOf(VoiceId voice) const;

    ResourceStore& store_;
    ConsoleLog& log_;
    std::unique_ptr<const MixerLibrary> mixer_;
    bool audioStarted_ = false;  // SDL's audio subsystem, ours to quit
    bool open_ = false;
    bool paused_ = false;
    std::map<std::string, LoadedClip, std::less<>> clips_;
    std::vector<VoiceId> channelVoices_;
    // Each channel's volume when not muted, 0 to MIX_MAX_VOLUME.
    std::vector<int> channelVolumes_;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
