// The QOI reader the renderer reads the store's ready-scaled pictures with: any bytes are either
// refused with a reason or decoded into exactly the pixels their header gives, and neither read
// nor write past the end of the bytes or of the pixels (the pixels are a buffer of exactly the
// header's size, so the sanitizers see the first byte over).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/media/qoi_reader.h"

namespace {

using tiffinora::fuzzing::check;

// Small enough for many runs a second; the cap itself is part of what is tried.
constexpr std::int64_t kMostPixels = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = tiffinora::fuzzing::asText(data, size);
    std::string error;
    engine::QoiHeader header;
    if (!engine::readQoiHeader(bytes, &header, &error, kMostPixels)) {
        check(!error.empty(), "a header refused without a reason");
        return 0;
    }
    check(header.width > 0 && header.height > 0 &&
              static_cast<std::int64_t>(header.width) * header.height <= kMostPixels,
          "a header of no size, or over the cap, taken");
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(header.width) *
                                      static_cast<std::size_t>(header.height));
    if (!engine::decodeQoiInto(bytes, header, pixels.data(), header.width * 4, &error)) {
        check(!error.empty(), "a picture refused without a reason");
    }
    return 0;
}
