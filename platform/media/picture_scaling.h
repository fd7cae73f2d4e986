#pragma once

#include <string>

#include "platform/media/image.h"

namespace engine {

// `from` scaled linearly to width x height, in 32 bits a pixel: XRGB when `from` has no alpha
// (24-bit RGB, so the result is known opaque without a look at its pixels), else ARGB. A
// 24-bit or 32-bit RGBA picture is scaled in one pass straight into the result, without a
// widened copy of the whole picture first (for a full-screen background that copy would be
// the largest block of memory a start touches); any other layout goes through SDL's linear
// stretch. Null, with the reason in `error`, when it cannot be made.
SurfacePtr scaledPicture(SDL_Surface& from, int width, int height, std::string* error);

}  // namespace engine
