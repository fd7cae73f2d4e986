/*
 * Translates one SDL event into entries of a frame's input. Keys, pointer phases and wheel turns
 * are appended in the order they arrive, so one frame can hold several, while the back key is a
 * single flag. Positions go through the letterbox into design units. The return value tells
 * whether the event's type is handled here, even when nothing was added for it.
 */
#include "platform/sdl/sdl_input.h"

#include <optional>

namespace engine {

namespace {

// Both Enter keys and Space give the same Press; other keys give nullopt, which the caller
// ignores.
std::optional<NavigationKey> navigationKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return NavigationKey::Left;
        case SDLK_RIGHT:
            return NavigationKey::Right;
        case SDLK_UP:
            return NavigationKey::Up;
        case SDLK_DOWN:
            return NavigationKey::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return NavigationKey::Press;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool addInputEvent(const SDL_Event& event, const Letterbox& window, FrameInput& input) {
    const auto mouseAt = [&](int x, int y) {
        return window.toDesign({static_cast<float>(x), static_cast<float>(y)});
    };
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                // Once set, the flag stays set: a release later in the same frame does not clear
                // it, and the repeats of a held key do not set it.
                input.backKeyDown = input.backKeyDown || (down && event.key.repeat == 0);
            } else if (const auto navigation = navigationKeyOf(key)) {
                // Releases pass, and so do first presses. Of the repeats, a held Left is added
                // again, but a held Return is dropped, so it cannot press a button over and over.
                if (!down || event.key.repeat == 0 || *navigation != NavigationKey::Press) {
                    input.keys.push_back({*navigation, down});
                }
            }
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event, marked SDL_TOUCH_MOUSEID. Those are
            // left out, as the finger events below already carry the touch and it would count
            // twice.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                const PointerPhase phase =
                    event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
                input.pointer.push_back({phase, mouseAt(event.button.x, event.button.y), 0});
            }
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.pointer.push_back({PointerPhase::Move, mouseAt(event.motion.x, event.motion.y), 0});
            }
            return true;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // As the system reports it, with the user's own "natural" setting applied.
                input.wheel.push_back({mouseAt(event.wheel.mouseX, event.wheel.mouseY),
                                       {event.wheel.preciseX, event.wheel.preciseY}});
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
            // Fingers after the mouse, which is pointer 0.
            const int id = 1 + static_cast<int>(event.tfinger.fingerId & 0xffff);
            // SDL gives finger positions as fractions of the window, so they are scaled to its
            // size before the letterbox applies: 0.5 across a window 540 wide is 270.
            const Vec2 at = window.toDesign({event.tfinger.x * static_cast<float>(window.outputWidth),
                                             event.tfinger.y * static_cast<float>(window.outputHeight)});
            // The id is one more than the low 16 bits of SDL's finger id, so it lies between 1 and
            // 65536 and never meets the mouse's 0. It stays the same from down to up, which ties a
            // finger's events together.
            input.pointer.push_back({phase, at, id});
            return true;
        }
        default:
            // The input is untouched here, so the caller can handle the event in its own way.
            return false;
    }
}

}  // namespace engine
