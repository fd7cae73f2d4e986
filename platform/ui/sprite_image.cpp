/*
 * Draws a named sprite, or a plain fill when no picture comes back, over the widget's rectangle.
 */
#include "platform/ui/sprite_image.h"

#include "platform/media/resource_store.h"
#include "platform/platform.h"
#include "platform/ui/ui_walk.h"

namespace engine {

TextureHandle SpriteImage::texture() const {
    return sprite_.resolve(*platform().resources);
}

void SpriteImage::makePixelPerfect() {
    // Without a picture the size stays as it was, rather than becoming zero.
    if (const TextureHandle picture = texture()) {
        size = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
    }
}

void SpriteImage::draw(const UiNode& node, DrawList& out) const {
    DrawCommand command = rectangleCommand(node);
    command.texture = texture();
    // Decided per draw, so a changed name takes effect with the next one.
    command.kind = command.texture ? DrawCommand::Kind::Texture : DrawCommand::Kind::Fill;
    out.add(std::move(command));
}

}  // namespace engine
