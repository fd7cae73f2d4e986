/*
 * Reads PNG and JPEG pictures from bytes, either just their size or all their pixels. Both ways
 * begin with readHeader, which recognises the format by its first bytes, finds the size and
 * refuses what is too large before any decoder runs. decodeImageSurface then hands the bytes to
 * the picture library, and decodeImage converts that surface into tightly packed RGBA rows.
 * Failures come back as null or an empty optional, with the reason in `error` when the caller gave
 * one.
 */
#include "platform/media/image.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <memory>

#include "platform/media/image_library.h"

namespace engine {

namespace {

enum class ImageFormat { Png, Jpeg };

// 64 bits wide, so that a PNG's 32-bit fields fit without turning negative.
struct Dimensions {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Goes through unsigned char because plain char may be signed, and 0xFF would then become a huge
// number. The caller checks that `at` is in range.
unsigned byteAt(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// The bytes 0x02 0xD0 give 2 * 256 + 208 = 720.
std::int64_t bigEndian16(std::string_view bytes, size_t at) {
    return (byteAt(bytes, at) << 8) | byteAt(bytes, at + 1);
}

std::int64_t bigEndian32(std::string_view bytes, size_t at) {
    return (std::int64_t{byteAt(bytes, at)} << 24) | (byteAt(bytes, at + 1) << 16) |
           (byteAt(bytes, at + 2) << 8) | byteAt(bytes, at + 3);
}

std::optional<ImageFormat> detectFormat(std::string_view bytes) {
    static constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};
    if (bytes.starts_with(kPngSignature)) {
        return ImageFormat::Png;
    }
    if (bytes.size() >= 3 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xD8 &&
        byteAt(bytes, 2) == 0xFF) {
        return ImageFormat::Jpeg;
    }
    return std::nullopt;
}

// The header chunk follows the signature: length, "IHDR", width, height.
std::optional<Dimensions> pngDimensions(std::string_view bytes) {
    // 24 bytes are the signature (8), the chunk's length (4), its type (4), the width (4) and the
    // height (4).
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    return Dimensions{bigEndian32(bytes, 16), bigEndian32(bytes, 20)};
}

// Walks the marker segments up to the first start-of-frame, which holds the size.
std::optional<Dimensions> jpegDimensions(std::string_view bytes) {
    // Starts behind the two bytes of the start-of-image marker, which detectFormat has matched.
    size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) {
            return std::nullopt;
        }
        const unsigned marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) {  // fill byte
            // Moves on by one byte only, as the second 0xFF may itself begin the real marker.
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a segment
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) {  // end of image or scan data before any frame
            return std::nullopt;
        }
        if (at + 4 > bytes.size()) {
            return std::nullopt;
        }
        const std::int64_t length = bigEndian16(bytes, at + 2);
        // 0xC4, 0xC8 and 0xCC lie within the range but are not frame headers, so their segments
        // are skipped like others.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // The length counts itself (2), the precision (1), the height (2) and the width (2),
            // hence 7; with the marker's own two bytes, 9 must be present.
            if (length < 7 || at + 9 > bytes.size()) {
                return std::nullopt;
            }
            // The height is stored before the width.
            return Dimensions{bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5)};
        }
        // The length includes its own two bytes, so a smaller value means damaged data.
        if (length < 2) {
            return std::nullopt;
        }
        // A segment at 2 with length 16 puts the next marker at 2 + 2 + 16 = 20. A length that
        // leads past the end of the data ends the loop without a size.
        at += 2 + static_cast<size_t>(length);
    }
    return std::nullopt;
}

struct RwDeleter {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwDeleter>;

// The result converts to an empty optional of any type, so callers can report and return in one
// line. decodeImageSurface, which returns a pointer, uses it for the message alone.
std::nullopt_t fail(std::string* error, std::string reason) {
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return std::nullopt;
}

struct Header {
    ImageFormat format = ImageFormat::Png;
    Dimensions size;
};

const char* formatName(ImageFormat format) {
    return format == ImageFormat::Png ? "PNG" : "JPEG";
}

// The format and size of the picture that `bytes` begin, checked against `maxPixels`.
std::optional<Header> readHeader(std::string_view bytes, std::string* error, std::int64_t maxPixels) {
    if (bytes.empty()) {
        return fail(error, "empty picture data");
    }
    // SDL takes the size of a memory stream as an int.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return fail(error, "picture data too large");
    }
    const std::optional<ImageFormat> format = detectFormat(bytes);
    if (!format) {
        return fail(error, "not a PNG or JPEG picture");
    }
    const std::optional<Dimensions> size =
        *format == ImageFormat::Png ? pngDimensions(bytes) : jpegDimensions(bytes);
    if (!size) {
        return fail(error, fmt::format("damaged {} header", formatName(*format)));
    }
    if (!isPictureSizeAllowed(size->width, size->height, maxPixels)) {
        return fail(error, fmt::format("{} picture of {} x {} pixels is refused (at most {} pixels)",
                                       formatName(*format), size->width, size->height, maxPixels));
    }
    return Header{*format, *size};
}

}  // namespace

bool isPictureSizeAllowed(std::int64_t width, std::int64_t height, std::int64_t maxPixels) {
    // Dividing avoids the overflow that width * height could have, and the earlier test of height
    // rules out dividing by zero. With at most 100 pixels and a height of 30 the quotient is 3: a
    // width of 3 passes (90 pixels), 4 does not (120).
    return width > 0 && height > 0 && width <= maxPixels / height;
}

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

SurfacePtr decodeImageSurface(std::string_view bytes, std::string* error, std::int64_t maxPixels) {
    const std::optional<Header> header = readHeader(bytes, error, maxPixels);
    if (!header) {
        return nullptr;
    }
    std::string unavailable;
    const ImageLibrary* images = ImageLibrary::shared(&unavailable);
    if (images == nullptr) {
        fail(error, unavailable);
        return nullptr;
    }
    // The stream reads `bytes` in place, so they must stay alive until decoding is done. The
    // loaders leave it open, and RwPtr closes it on every way out.
    const RwPtr stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!stream) {
        fail(error, fmt::format("cannot read picture data: {}", SDL_GetError()));
        return nullptr;
    }
    SurfacePtr decoded(header->format == ImageFormat::Png ? images->LoadPNG_RW(stream.get())
                                                          : images->LoadJPG_RW(stream.get()));
    if (!decoded) {
        fail(error, fmt::format("damaged {} picture: {}", formatName(header->format), SDL_GetError()));
    }
    return decoded;
}

std::optional<ImageSize> readImageSize(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return fail(error, "cannot open the file");
    }
    // A JPEG's size follows its metadata segments; 64 KiB covers any the art carries.
    std::string start(std::size_t{64} * 1024, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    // Cut to what was read, so that a shorter file is not followed by zeros that would pass for
    // picture data.
    start.resize(static_cast<std::size_t>(in.gcount()));
    return readImageSizeFromBytes(start, error);
}

std::optional<ImageSize> readImageSizeFromBytes(std::string_view bytes, std::string* error) {
    const std::optional<Header> header = readHeader(bytes, error, kMaxImagePixels);
    if (!header) {
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(header->size.width), static_cast<int>(header->size.height)};
}

std::optional<Image> decodeImage(std::string_view bytes, std::string* error, std::int64_t maxPixels) {
    const SurfacePtr decoded = decodeImageSurface(bytes, error, maxPixels);
    if (!decoded) {
        return std::nullopt;
    }
    // RGBA32 means the bytes lie as R, G, B, A in memory whatever the machine's byte order.
    const SurfacePtr converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) {
        return fail(error, fmt::format("cannot convert the picture: {}", SDL_GetError()));
    }

    Image image;
    image.width = converted->w;
    image.height = converted->h;
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    image.rgba.resize(rowBytes * static_cast<size_t>(image.height));
    // SDL requires the lock before the pixels of some surfaces may be read.
    if (SDL_LockSurface(converted.get()) != 0) {
        return fail(error, fmt::format("cannot read the picture's pixels: {}", SDL_GetError()));
    }
    const auto* pixels = static_cast<const std::uint8_t*>(converted->pixels);
    // Copied row by row because a surface's rows may be padded: the source advances by its pitch,
    // the target by exactly width * 4 bytes.
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(image.rgba.data() + rowBytes * static_cast<size_t>(row),
                    pixels + static_cast<size_t>(converted->pitch) * static_cast<size_t>(row), rowBytes);
    }
    SDL_UnlockSurface(converted.get());
    return image;
}

}  // namespace engine
