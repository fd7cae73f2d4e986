#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sound of the resource store ("sounds/click"), as the audio server loaded it.
struct AudioClip {
    std::string name;
    double seconds = 0;
};

using AudioClipHandle = std::shared_ptr<const AudioClip>;

// One sounding of a clip; 0 is none.
using VoiceId = std::uint64_t;

// Plays the sound clips of the resource store. One driver on the desktop (SDL2_mixer), one
// that only records for headless runs and tests. AudioSource components are its users.
class AudioServer {
  public:
    virtual ~AudioServer() = default;

    // The clip of that name, or null (with a warning) when the store has no such sound.
    virtual AudioClipHandle clip(std::string_view name) = 0;

    // Starts a voice of `clip`, once or over and over, silent while `muted`, at `volume`
    // (0 to 1) of the clip's own level. The voices are summed into one output, so what plays
    // at once must stay under full scale together.
    virtual VoiceId play(const AudioClip& clip, bool loop, bool muted, float volume) = 0;
    VoiceId play(const AudioClip& clip, bool loop, bool muted) { return play(clip, loop, muted, 1.0f); }
    virtual void stop(VoiceId voice) = 0;
    virtual void setMuted(VoiceId voice, bool muted) = 0;
    // True until a one-shot voice has ended or any voice was stopped; a looping voice plays
    // on until it is stopped. A voice waiting in the global pause is still playing.
    virtual bool isPlaying(VoiceId voice) const = 0;

    // The global pause: while set, nothing is heard and playing sounds wait.
    virtual void setGlobalPause(bool paused) = 0;
    virtual bool globalPause() const = 0;
};

}  // namespace engine
