/*
 * Turns SDL game-controller events into navigation keys and the back key of a frame's input.
 * Device events keep a map of open controllers keyed by instance id, and axis events look up their
 * pad there because each pad remembers which way its stick is held. Buttons need no such state and
 * are translated directly. Controller events count as handled even when they add nothing to the
 * input.
 */
#include "platform/desktop/gamepads.h"

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/os/console_log.h"

namespace engine {

namespace {

// SDL's axis values run from -32768 to 32767, so a full push left or up comes out slightly beyond
// -1.
constexpr float kAxisRange = 32767.0f;

std::optional<NavigationKey> directionOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return NavigationKey::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return NavigationKey::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return NavigationKey::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return NavigationKey::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return NavigationKey::Press;
        default:
            return std::nullopt;
    }
}

}  // namespace

// A failed start is only logged: the object stays usable with no pads.
Gamepads::Gamepads(ConsoleLog& log, float stickThreshold) : log_(log), stickThreshold_(stickThreshold) {
    available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!available_) {
        log_.warning(std::string("Gamepads cannot be used: ") + SDL_GetError());
    }
}

Gamepads::~Gamepads() {
    // Controllers are closed while their subsystem is still running, and the subsystem is quit
    // only if its start succeeded, since SDL counts the two against each other.
    for (const auto& [id, pad] : pads_) {
        SDL_GameControllerClose(pad.controller);
    }
    if (available_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool Gamepads::handle(const SDL_Event& event, FrameInput& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is the device index here; the instance id names it from now on.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (controller == nullptr) {
                log_.warning(std::string("A gamepad cannot be opened: ") + SDL_GetError());
                return true;
            }
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // SDL hands back the same controller with its reference count raised when it is opened
            // again, so this close leaves the stored pointer valid.
            if (const auto known = pads_.find(id); known != pads_.end()) {
                // Reported twice (present at start-up and added): one handle is enough.
                SDL_GameControllerClose(controller);
                return true;
            }
            pads_[id] = Pad{controller};
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // Unlike on adding, `which` is the instance id here, the map's own key.
            if (const auto pad = pads_.find(event.cdevice.which); pad != pads_.end()) {
                SDL_GameControllerClose(pad->second.controller);
                pads_.erase(pad);
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
                // Or-ing keeps a press whose release arrives within the same frame.
                input.backKeyDown = input.backKeyDown || down;
            } else if (const auto key = directionOf(event.cbutton.button)) {
                input.keys.push_back({*key, down});
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto pad = pads_.find(event.caxis.which);
            if (pad != pads_.end() && (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                                       event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)) {
                stickMoved(pad->second, event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX, event.caxis.value,
                           input);
            }
            return true;
        }
        default:
            return false;
    }
}

void Gamepads::stickMoved(Pad& pad, bool horizontal, int value, FrameInput& input) const {
    const float amount = static_cast<float>(value) / kAxisRange;
    int& held = horizontal ? pad.x : pad.y;
    // Multiplying by the held sign makes a swing to the opposite side negative, so it falls
    // through and can press the other way at once. With a threshold of 0.5, 16384 presses Right,
    // 8192 (just over 0.25) still holds it and 8191 lets go.
    if (held != 0 && amount * static_cast<float>(held) >= stickThreshold_ * 0.5f) {
        return;  // still held that way
    }
    held = 0;
    if (amount >= stickThreshold_) {
        held = 1;
    } else if (amount <= -stickThreshold_) {
        held = -1;
    }
    // Letting go queues nothing: unlike the buttons, the stick sends no key-up.
    if (held != 0) {
        // The stick's y grows downwards.
        const NavigationKey key = horizontal ? (held > 0 ? NavigationKey::Right : NavigationKey::Left)
                                             : (held > 0 ? NavigationKey::Down : NavigationKey::Up);
        input.keys.push_back({key, true});
    }
}

}  // namespace engine
