#pragma once

#include <string>

#include "platform/media/texture.h"

namespace engine {

class ResourceStore;

// A sprite named by its resource-store path, looked up once and kept until the name
// changes: what sprite images and sprite renderers both show.
class SpriteReference {
  public:
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Empty for no name; the store's placeholder when there is no store to look in.
    TextureHandle resolve(ResourceStore* store) const;

  private:
    std::string name_;
    mutable TextureHandle resolved_;
    mutable std::string resolvedName_;
};

}  // namespace engine
