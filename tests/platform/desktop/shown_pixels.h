#pragma once

struct SDL_Window;

namespace engine::testing {

// The colour the X server shows at a pixel of a window: what was presented to it, read back
// through the X connection SDL opened. All -1 when the window is not on X or cannot be read.
struct ShownColour {
    int r = -1, g = -1, b = -1;
};
ShownColour shownAt(SDL_Window* window, int x, int y);

}  // namespace engine::testing
