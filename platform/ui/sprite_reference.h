#pragma once

#include <string>
#include <string_view>

#include "platform/media/texture.h"

namespace engine {

class ResourceStore;

// A sprite named by its resource-store path, looked up once and kept until the name
// changes: what sprite images and sprite renderers both show.
class SpriteReference {
  public:
    const std::string& name() const { return name_; }
    // Setting the name it has already costs nothing: buttons set theirs every frame.
    void setName(std::string_view name) {
        if (name != name_) {
            name_.assign(name);
        }
    }
    // Empty for no name; else the store's picture of that name (its placeholder when missing).
    TextureHandle resolve(ResourceStore& store) const;

  private:
    std::string name_;
    mutable TextureHandle resolved_;
    mutable std::string resolvedName_;
};

}  // namespace engine
