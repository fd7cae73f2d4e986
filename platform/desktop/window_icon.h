#pragma once

#include "platform/media/texture.h"

struct SDL_Window;

namespace engine {

// Gives the window `picture` as its icon (title bar, task switcher), its pixels from memory or
// from its file. A picture without pixels leaves the window's icon as it was.
void setWindowIcon(SDL_Window* window, const Texture& picture);

}  // namespace engine
