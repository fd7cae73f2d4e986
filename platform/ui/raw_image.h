#pragma once

#include "platform/media/texture.h"
#include "platform/ui/widget.h"

namespace engine {

// Shows a texture as it is (a downloaded picture, a video frame).
class RawImage : public Cloneable<RawImage, Widget> {
  public:
    TextureHandle texture;
};

}  // namespace engine
