#include "platform/ui/sprite_image.h"

#include "platform/media/resource_store.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_walk.h"

namespace engine {

void SpriteImage::setSprite(std::string name) {
    spriteName_ = std::move(name);
}

TextureHandle SpriteImage::texture() const {
    if (spriteName_.empty()) {
        return nullptr;
    }
    if (!resolved_ || resolvedName_ != spriteName_) {
        ResourceStore* store = platform().resources;
        resolved_ = store != nullptr ? store->sprite(spriteName_) : ResourceStore::placeholder();
        resolvedName_ = spriteName_;
    }
    return resolved_;
}

void SpriteImage::makePixelPerfect() {
    if (const TextureHandle picture = texture()) {
        size = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
    }
}

void SpriteImage::draw(const UiNode& node, DrawList& out) const {
    DrawCommand command = rectangleCommand(node);
    command.texture = texture();
    command.kind = command.texture ? DrawCommand::Kind::Texture : DrawCommand::Kind::Fill;
    out.add(std::move(command));
}

}  // namespace engine
