#include "presentation/rotate.h"

#include "platform/scene/scene.h"

namespace tiffinora {

void Rotate::onUpdate() {
    const float degrees = speed * static_cast<float>(scene().time().deltaTime);
    engine::Transform& transform = object().transform();
    // Normalised so that rounding does not build up over thousands of frames.
    transform.setLocalRotation(
        (transform.localRotation() * engine::Quat::axisAngle({0, 0, 1}, degrees)).normalized());
}

bool Rotate::isBusy() const {
    return speed != 0 && scene().time().timeScale != 0;
}

}  // namespace tiffinora
