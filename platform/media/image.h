#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace engine {

// A decoded picture: rows top to bottom, four bytes per pixel in the order R, G, B, A.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The most pixels a picture may have when its caller names no smaller cap: a small file that
// claims a huge size cannot exhaust memory (4096 x 4096 pixels is 64 MiB decoded).
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{4096} * 4096;

// Whether a picture of width x height pixels has at least one pixel and at most `maxPixels`;
// sides as large as a header's 32 bits allow are compared without overflow.
bool isPictureSizeAllowed(std::int64_t width, std::int64_t height, std::int64_t maxPixels);

// Decodes PNG or JPEG bytes. Any other format, a damaged or empty buffer, or a picture over
// `maxPixels` gives nullopt and, when `error` is given, the reason. The size is read from the
// PNG or JPEG header and checked before any pixel is decoded, so a refused picture costs no
// memory. Downloaded pictures pass the cap of what they are drawn at.
std::optional<Image> decodeImage(std::string_view bytes, std::string* error,
                                 std::int64_t maxPixels = kMaxImagePixels);

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The same decoding, into an SDL surface in whatever format the file holds (no conversion):
// for a renderer that converts once into its own format.
SurfacePtr decodeImageSurface(std::string_view bytes, std::string* error,
                              std::int64_t maxPixels = kMaxImagePixels);

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The size of the PNG or JPEG picture in `file`, from its header alone; nullopt, with the
// reason, for a file that cannot be read, is no such picture or is over kMaxImagePixels.
std::optional<ImageSize> readImageSize(const std::filesystem::path& file, std::string* error);
// The same from the bytes a picture begins with.
std::optional<ImageSize> readImageSizeFromBytes(std::string_view bytes, std::string* error);

}  // namespace engine
