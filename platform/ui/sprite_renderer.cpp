/*
 * Draws a named sprite at its pixel size around a pivot, with its material applied, and adds no
 * command when there is no picture.
 */
#include "platform/ui/sprite_renderer.h"

#include "platform/media/resource_store.h"
#include "platform/platform.h"

namespace engine {

TextureHandle SpriteRenderer::texture() const {
    return sprite_.resolve(*platform().resources);
}

void SpriteRenderer::draw(const UiNode& node, DrawList& out) const {
    const TextureHandle picture = texture();
    if (!picture) {
        return;
    }
    const float width = static_cast<float>(picture->width);
    const float height = static_cast<float>(picture->height);
    // The pivot lands on the object's origin: a 64 by 32 picture with pivot (0.5, 0) spans x -32
    // to 32 and y 0 to 32.
    const Rect rect{-pivot.x * width, -pivot.y * height, (1 - pivot.x) * width, (1 - pivot.y) * height};
    DrawCommand command = rectangleCommand(node, rect);
    command.kind = DrawCommand::Kind::Texture;
    command.texture = picture;
    applyMaterial(command);
    out.add(std::move(command));
}

}  // namespace engine
