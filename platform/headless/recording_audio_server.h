#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/media/audio_server.h"
#include "platform/os/console_log.h"

namespace engine {

class ResourceStore;

// The audio server of headless runs and tests: nothing is heard, everything is recorded.
// Clips come from the resource store (their length read from the file) or are added by
// hand; time passes through advance(), as the headless driver's frames go by.
//
// Two records, both bounded by what matters: the voices still playing (the only ones a
// frame's advance() walks) and the history of the latest voices started, which tests read.
// A long run therefore costs the same per frame and the same memory after ten plays as after
// a million.
class RecordingAudioServer : public AudioServer {
  public:
    // One voice as it was started.
    struct Voice {
        VoiceId id = 0;
        std::string clip;
        bool loop = false;
        bool muted = false;  // muted when it started
        float volume = 1;
        // When it started, on the server's clock (the seconds advance() was given).
        double startSeconds = 0;
    };

    static constexpr std::size_t kDefaultHistoryLength = 1024;

    explicit RecordingAudioServer(ResourceStore* store = nullptr, ConsoleLog* log = nullptr,
                                  std::size_t historyLength = kDefaultHistoryLength);
    RecordingAudioServer(const RecordingAudioServer&) = delete;
    RecordingAudioServer& operator=(const RecordingAudioServer&) = delete;

    // A clip known without a file, for tests.
    AudioClipHandle addClip(std::string name, double seconds);

    AudioClipHandle clip(std::string_view name) override;
    using AudioServer::play;
    VoiceId play(const AudioClip& clip, bool loop, bool muted, float volume) override;
    void stop(VoiceId voice) override;
    void setMuted(VoiceId voice, bool muted) override;
    bool isPlaying(VoiceId voice) const override;
    void setGlobalPause(bool paused) override { paused_ = paused; }
    bool globalPause() const override { return paused_; }

    // One-shot voices run down while the global pause is off; those that end are forgotten.
    void advance(double seconds);

    // The latest voices started, oldest first: all of them until historyLength were started.
    const std::deque<Voice>& voices() const { return history_; }
    // The names of their clips, in the same order.
    std::vector<std::string> played() const;
    // Playing, not muted and not held by the global pause.
    bool isAudible(VoiceId voice) const;
    // The voices still playing: looping ones not stopped, one-shots not yet run down.
    std::size_t playingCount() const { return playing_.size(); }
    // The seconds advance() was given, pause or not: the clock the voices' starts are on.
    double elapsedSeconds() const { return elapsed_; }

  private:
    // A voice that still sounds; kept in order of id, which is the order of starting.
    struct Sounding {
        VoiceId id = 0;
        bool loop = false;
        bool muted = false;
        double remaining = 0;
    };

    // The playing voice of that id, or null; `playing` is playing_, const or not.
    template <typename Playing>
    static auto* findIn(Playing& playing, VoiceId id);

    ResourceStore* store_;
    ConsoleLog ownLog_;  // the log when none was given: it prints nothing
    ConsoleLog& log_;
    std::size_t historyLength_;
    std::map<std::string, AudioClipHandle, std::less<>> clips_;
    std::vector<Sounding> playing_;
    std::deque<Voice> history_;
    VoiceId lastId_ = 0;
    double elapsed_ = 0;
    bool paused_ = false;
};

}  // namespace engine
