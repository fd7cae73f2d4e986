#pragma once

#include <string>
#include <string_view>

#include "platform/media/texture.h"
#include "platform/ui/sprite_reference.h"
#include "platform/ui/widget.h"

namespace engine {

// Shows a sprite of the resource store by name ("ui/button_sound"), stretched over the
// widget's rectangle. Without a sprite name it fills the rectangle with its colour.
class SpriteImage : public Cloneable<SpriteImage, Widget> {
  public:
    const std::string& spriteName() const { return sprite_.name(); }
    void setSprite(std::string_view name) { sprite_.setName(name); }
    // The sprite's picture, looked up in the scene's resource store on first use.
    TextureHandle texture() const;
    // Sets the size to the sprite's own pixel size.
    void makePixelPerfect();

    void draw(const UiNode& node, DrawList& out) const override;

  private:
    SpriteReference sprite_;
};

}  // namespace engine
