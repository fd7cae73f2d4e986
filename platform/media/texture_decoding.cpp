/*
 * Decodes picture bytes and moves the pixels, without copying them, into a new shared texture with
 * the given name; a failed decode gives null and leaves its reason in `error`.
 */
#include "platform/media/texture_decoding.h"

#include <memory>

#include "platform/media/image.h"

namespace engine {

TextureHandle decodeTexture(std::string_view bytes, std::string name, std::int64_t maxPixels,
                            std::string* error) {
    std::optional<Image> image = decodeImage(bytes, error, maxPixels);
    if (!image) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = image->width;
    texture->height = image->height;
    texture->rgba = std::move(image->rgba);
    texture->name = std::move(name);
    return texture;
}

}  // namespace engine
