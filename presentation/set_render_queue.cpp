/*
 * Gives the renderer a private copy of its material and keeps the wanted queue on it. The renderer
 * is looked up at start, and updates do nothing without one.
 */
#include "presentation/set_render_queue.h"

#include <memory>

#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/renderer.h"

namespace tiffinora {

void SetRenderQueue::onStart() {
    ren = object().getComponent<engine::Renderer>();
}

void SetRenderQueue::onUpdate() {
    engine::Renderer* renderer = ren.get();
    if (renderer == nullptr) {
        return;
    }
    if (!mMat || renderer->sharedMaterial != mMat) {
        const engine::MaterialHandle& current = renderer->sharedMaterial;
        // Changing a copy leaves other users of the shared material at their own queue. A renderer
        // without a material gets a default one.
        mMat = current ? std::make_shared<engine::Material>(*current) : std::make_shared<engine::Material>();
        renderer->setMaterial(mMat);
    }
    // Written on each update, so a changed renderQueue takes effect without a new copy.
    mMat->renderQueue = renderQueue;
}

void SetRenderQueue::visitRefs(engine::RefVisitor& visitor) {
    visitor(ren);
}

// Busy only until the renderer draws through this behaviour's material at its queue.
bool SetRenderQueue::isBusy() const {
    const engine::Renderer* renderer = ren.get();
    return renderer != nullptr &&
           (!mMat || renderer->sharedMaterial != mMat || mMat->renderQueue != renderQueue);
}

}  // namespace tiffinora
