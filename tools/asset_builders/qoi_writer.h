#pragma once

#include <string>

struct SDL_Surface;

namespace assets {

// `picture` (32 bits a pixel, XRGB or ARGB as SDL's RGB888 and ARGB8888) encoded as QOI: with
// three channels when it has no alpha or every pixel is opaque, else with four. Empty for a
// surface of another layout.
std::string encodeQoi(SDL_Surface& picture);

}  // namespace assets
