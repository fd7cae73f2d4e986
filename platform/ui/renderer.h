#pragma once

#include "platform/ui/material.h"
#include "platform/ui/widget.h"

namespace engine {

// A widget drawn through a material. `sharedMaterial` may be shared by many renderers;
// `material()` gives this renderer its own copy on first use, so that changing it changes
// this renderer only. Without a material it draws in the transparent queue.
class Renderer : public Widget {
  public:
    MaterialHandle sharedMaterial;

    // This renderer's own material, copied from the shared one the first time.
    const MaterialHandle& material();
    void setMaterial(MaterialHandle material) {
        sharedMaterial = std::move(material);
        ownsMaterial_ = true;
    }
    int renderQueue() const { return sharedMaterial ? sharedMaterial->renderQueue : kTransparentQueue; }

  protected:
    Renderer() = default;
    // A copied renderer shares its original's material until it is given its own.
    Renderer(const Renderer& other) : Widget(other), sharedMaterial(other.sharedMaterial) {}
    // The material's tint and queue applied to a command.
    void applyMaterial(DrawCommand& command) const;

  private:
    bool ownsMaterial_ = false;
};

}  // namespace engine
