#pragma once

#include <string>

#include "platform/media/texture.h"
#include "platform/ui/renderer.h"

namespace engine {

// A sprite of the resource store drawn in the world at its own pixel size (one pixel per
// unit) times its object's scale, placed by its pivot, through a material; `size` is not used.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
  public:
    const std::string& spriteName() const { return spriteName_; }
    void setSprite(std::string name) { spriteName_ = std::move(name); }
    TextureHandle texture() const;

    void draw(const UiNode& node, DrawList& out) const override;

  private:
    std::string spriteName_;
    mutable TextureHandle resolved_;
    mutable std::string resolvedName_;
};

}  // namespace engine
