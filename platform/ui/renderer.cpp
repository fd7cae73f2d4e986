/*
 * Copies the shared material the first time a renderer asks for its own, and puts a material's
 * look on draw commands.
 */
#include "platform/ui/renderer.h"

namespace engine {

const MaterialHandle& Renderer::material() {
    if (!ownsMaterial_) {
        sharedMaterial =
            sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return sharedMaterial;
}

void Renderer::applyMaterial(DrawCommand& command) const {
    if (sharedMaterial) {
        // The tint multiplies the colour already there; the queue is replaced.
        command.color = command.color * sharedMaterial->color;
        command.queue = sharedMaterial->renderQueue;
    }
}

}  // namespace engine
