#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/ui/material.h"

namespace engine {
class Renderer;
}

namespace tiffinora {

// Forces the render queue of its object's renderer: every frame the renderer draws through
// this component's own copy of its material, with `renderQueue` set on it. The copy is made
// again whenever something else has given the renderer another material.
class SetRenderQueue : public engine::Cloneable<SetRenderQueue> {
  public:
    int renderQueue = 0;
    // The copy this component owns and has given to the renderer.
    engine::MaterialHandle mMat;
    engine::Ref<engine::Renderer> ren;

    SetRenderQueue() = default;
    // A copy makes its own material copy rather than sharing the original's.
    SetRenderQueue(const SetRenderQueue& other) : Cloneable(other), renderQueue(other.renderQueue) {}

    void onStart() override;
    void onUpdate() override;
    bool isBusy() const override;
    void onDestroy() override { mMat.reset(); }
    void visitRefs(engine::RefVisitor& visitor) override;
};

}  // namespace tiffinora
