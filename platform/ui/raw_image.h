#pragma once

#include "platform/media/texture.h"
#include "platform/ui/widget.h"

namespace engine {

// Shows a texture as it is (a downloaded picture, a video frame, an item picture loaded by
// path), stretched over the widget's rectangle. Draws nothing without one.
class RawImage : public Cloneable<RawImage, Widget> {
  public:
    TextureHandle texture;

    // Sets the size to the texture's own pixel size.
    void makePixelPerfect();

    void draw(const UiNode& node, DrawList& out) const override;
};

}  // namespace engine
