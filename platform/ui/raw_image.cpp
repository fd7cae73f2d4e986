/*
 * Emits one textured draw command over the widget's rectangle, or none without a texture;
 * makePixelPerfect likewise leaves the size alone when there is none.
 */
#include "platform/ui/raw_image.h"

namespace engine {

void RawImage::makePixelPerfect() {
    if (texture) {
        size = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
    }
}

void RawImage::draw(const UiNode& node, DrawList& out) const {
    if (!texture) {
        return;
    }
    DrawCommand command = rectangleCommand(node);
    command.kind = DrawCommand::Kind::Texture;
    command.texture = texture;
    out.add(std::move(command));
}

}  // namespace engine
