#pragma once

#include <string>
#include <string_view>

namespace engine {

// Plays the sound clips of the resource store. One driver on the desktop (SDL2_mixer), one
// that only records for headless runs and tests.
class AudioServer {
public:
    virtual ~AudioServer() = default;

    // The global pause: while set, nothing is heard and playing sounds wait.
    virtual void setGlobalPause(bool paused) = 0;
    virtual bool globalPause() const = 0;
};

}  // namespace engine
