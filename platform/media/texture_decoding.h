#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/media/texture.h"

namespace engine {

// A texture from PNG or JPEG bytes; null, with the reason in *error when given, for bytes that
// are no picture, are damaged or describe one of more than `maxPixels` (refused from its
// header, before decoding). The caller picks the cap from what the picture is drawn at.
TextureHandle decodeTexture(std::string_view bytes, std::string name, std::int64_t maxPixels,
                            std::string* error);

}  // namespace engine
