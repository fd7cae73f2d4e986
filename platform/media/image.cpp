#include "platform/media/image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>
#include <limits>
#include <memory>

namespace engine {

namespace {

enum class ImageFormat { Png, Jpeg };

struct Dimensions {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

unsigned byteAt(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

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
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    return Dimensions{bigEndian32(bytes, 16), bigEndian32(bytes, 20)};
}

// Walks the marker segments up to the first start-of-frame, which holds the size.
std::optional<Dimensions> jpegDimensions(std::string_view bytes) {
    size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) {
            return std::nullopt;
        }
        const unsigned marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) {  // fill byte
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
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (length < 7 || at + 9 > bytes.size()) {
                return std::nullopt;
            }
            return Dimensions{bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5)};
        }
        if (length < 2) {
            return std::nullopt;
        }
        at += 2 + static_cast<size_t>(length);
    }
    return std::nullopt;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct RwDeleter {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwDeleter>;

std::optional<Image> fail(std::string* error, std::string reason) {
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Image> decodeImage(std::string_view bytes, std::string* error, std::int64_t maxPixels) {
    if (bytes.empty()) {
        return fail(error, "empty picture data");
    }
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return fail(error, "picture data too large");
    }
    const std::optional<ImageFormat> format = detectFormat(bytes);
    if (!format) {
        return fail(error, "not a PNG or JPEG picture");
    }
    const char* const formatName = *format == ImageFormat::Png ? "PNG" : "JPEG";
    const std::optional<Dimensions> size =
        *format == ImageFormat::Png ? pngDimensions(bytes) : jpegDimensions(bytes);
    if (!size) {
        return fail(error, fmt::format("damaged {} header", formatName));
    }
    if (size->width <= 0 || size->height <= 0 || size->width * size->height > maxPixels) {
        return fail(error, fmt::format("{} picture of {} x {} pixels is refused (at most {} pixels)",
                                       formatName, size->width, size->height, maxPixels));
    }

    const RwPtr stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!stream) {
        return fail(error, fmt::format("cannot read picture data: {}", SDL_GetError()));
    }
    const SurfacePtr decoded(*format == ImageFormat::Png ? IMG_LoadPNG_RW(stream.get())
                                                         : IMG_LoadJPG_RW(stream.get()));
    if (!decoded) {
        return fail(error, fmt::format("damaged {} picture: {}", formatName, IMG_GetError()));
    }
    const SurfacePtr converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) {
        return fail(error, fmt::format("cannot convert {} picture: {}", formatName, SDL_GetError()));
    }

    Image image;
    image.width = converted->w;
    image.height = converted->h;
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    image.rgba.resize(rowBytes * static_cast<size_t>(image.height));
    if (SDL_LockSurface(converted.get()) != 0) {
        return fail(error, fmt::format("cannot read {} pixels: {}", formatName, SDL_GetError()));
    }
    const auto* pixels = static_cast<const std::uint8_t*>(converted->pixels);
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(image.rgba.data() + rowBytes * static_cast<size_t>(row),
                    pixels + static_cast<size_t>(converted->pitch) * static_cast<size_t>(row), rowBytes);
    }
    SDL_UnlockSurface(converted.get());
    return image;
}

}  // namespace engine
