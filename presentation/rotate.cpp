#include "presentation/rotate.h"

#include "platform/scene/frame_time.h"
#include "platform/scene/scene_object.h"

namespace tiffinora {

void Rotate::onUpdate() {
    const float degrees = speed * static_cast<float>(time().deltaTime);
    engine::Transform& transform = object().transform();
    // Normalised so that rounding does not build up over thousands of frames.
    transform.setLocalRotation(
        (transform.localRotation() * engine::Quat::axisAngle({0, 0, 1}, degrees)).normalized());
}

bool Rotate::isBusy() const {
    return speed != 0 && time().timeScale != 0;
}

}  // namespace tiffinora
