#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/media/image.h"

namespace engine {

// The size and channels a QOI picture's 14-byte header gives.
struct QoiHeader {
    int width = 0;
    int height = 0;
    int channels = 0;  // 3: no alpha; 4: with alpha
};

// The header at the start of `bytes`; false, with the reason in `error`, for bytes that are
// no QOI picture or one of more than `maxPixels`.
bool readQoiHeader(std::string_view bytes, QoiHeader* header, std::string* error,
                   std::int64_t maxPixels = kMaxImagePixels);

// Decodes the QOI picture `bytes`, whose header is `header`, into `pixels` (header.height rows
// `pitch` bytes apart) in the layout decodeQoiSurface gives. False, with the reason, for damage;
// the pixels are then partly written.
bool decodeQoiInto(std::string_view bytes, const QoiHeader& header, void* pixels, int pitch,
                   std::string* error);

// Decodes a QOI picture into a surface in the renderers' own layout: XRGB (SDL's RGB888, known
// opaque) for a picture of three channels, ARGB for four. Bytes that end before the last
// pixel, or leave more than the end marker after it, are damage: null, with the reason.
SurfacePtr decodeQoiSurface(std::string_view bytes, std::string* error,
                            std::int64_t maxPixels = kMaxImagePixels);

}  // namespace engine
