// The QOI reader the renderer reads the store's ready-scaled pictures with: any bytes are either
// refused with a reason or decoded into a picture of exactly the size their header gives, and
// neither reads nor writes past the end of the bytes or of the pixels (the sanitizers watch).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/media/qoi_reader.h"

namespace {

using tiffinora::fuzzing::check;

// Small enough for many runs a second; the cap itself is part of what is tried.
constexpr std::int64_t kMostPixels = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = tiffinora::fuzzing::asText(data, size);
    std::string headerError;
    engine::QoiHeader header;
    const bool headed = engine::readQoiHeader(bytes, &header, &headerError, kMostPixels);
    std::string error;
    const engine::SurfacePtr picture = engine::decodeQoiSurface(bytes, &error, kMostPixels);
    if (!picture) {
        check(!error.empty(), "a picture refused without a reason");
        return 0;
    }
    check(headed, "a picture decoded whose header is refused: " + headerError);
    check(picture->w == header.width && picture->h == header.height,
          "a picture of another size than its header's");
    check(static_cast<std::int64_t>(picture->w) * picture->h <= kMostPixels, "a picture over the cap");
    return 0;
}
