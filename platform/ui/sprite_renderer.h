#pragma once

#include <string>
#include <string_view>

#include "platform/media/texture.h"
#include "platform/ui/renderer.h"
#include "platform/ui/sprite_reference.h"

namespace engine {

// A sprite of the resource store drawn in the world at its own pixel size (one pixel per
// unit) times its object's scale, placed by its pivot, through a material; `size` is not used.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
  public:
    const std::string& spriteName() const { return sprite_.name(); }
    void setSprite(std::string_view name) { sprite_.setName(name); }
    TextureHandle texture() const;

    void draw(const UiNode& node, DrawList& out) const override;

  private:
    SpriteReference sprite_;
};

}  // namespace engine
