/*
 * Resolves a sprite name through a store and keeps the answer.
 */
#include "platform/ui/sprite_reference.h"

#include "platform/media/resource_store.h"

namespace engine {

TextureHandle SpriteReference::resolve(ResourceStore& store) const {
    if (name_.empty()) {
        return nullptr;
    }
    // A null answer counts as unresolved, so the store is asked again next time.
    if (!resolved_ || resolvedName_ != name_) {
        resolved_ = store.sprite(name_);
        resolvedName_ = name_;
    }
    return resolved_;
}

}  // namespace engine
