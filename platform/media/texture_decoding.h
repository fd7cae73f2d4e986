#pragma once

#include <string>
#include <string_view>

#include "platform/media/texture.h"

namespace engine {

// A texture from downloaded PNG or JPEG bytes; null, with the reason in *error when given,
// for bytes that are no picture, are damaged or describe one too large to hold.
TextureHandle decodeTexture(std::string_view bytes, std::string name, std::string* error);

}  // namespace engine
