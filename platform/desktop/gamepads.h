#pragma once

#include <map>

#include "platform/scene/frame_input.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class ConsoleLog;

// The gamepads plugged in, through SDL's game-controller support: each is opened when SDL
// reports it added (also for those present at start-up) and closed when it is removed, so
// they may come and go while the game runs. Their d-pad and left stick move the keyboard
// focus, A presses (going down and coming up), B is the back key.
class Gamepads {
  public:
    // `stickThreshold`: how far from the middle (0..1) the stick must go to count as a
    // direction; it counts again once it has come back below half of that.
    explicit Gamepads(ConsoleLog& log, float stickThreshold = 0.5f);
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads();

    // Whether the game-controller support started.
    bool available() const { return available_; }
    // Adds what a controller event means to `input`; false when it is none of theirs.
    bool handle(const SDL_Event& event, FrameInput& input);
    std::size_t connected() const { return pads_.size(); }

  private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        // The stick's held direction on each axis: -1, 0 or 1.
        int x = 0;
        int y = 0;
    };
    void stickMoved(Pad& pad, bool horizontal, int value, FrameInput& input) const;

    ConsoleLog& log_;
    float stickThreshold_;
    bool available_ = false;
    std::map<int, Pad> pads_;  // by joystick instance id
};

}  // namespace engine
