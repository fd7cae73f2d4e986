#pragma once

#include <SDL_events.h>

#include "platform/scene/frame_input.h"
#include "platform/sdl/letterbox.h"

namespace engine {

// Adds one SDL event to a frame's input when it is one the game reads the same way in every
// window (the desktop's and the browser page's): Escape and the back key as the back key, the
// arrows, Return and Space as navigation keys (a held arrow moves on, a held Return presses
// once), the left mouse button, the mouse's moves and wheel as pointer 0 and every finger as a
// pointer of its own, in design coordinates through `window` (the letterbox in window
// coordinates). Returns whether it was such an event.
bool addInputEvent(const SDL_Event& event, const Letterbox& window, FrameInput& input);

}  // namespace engine
