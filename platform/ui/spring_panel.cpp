/*
 * Eases an object towards a target a little each frame, then switches itself off on arrival. begin
 * reuses the object's spring if it has one, so a new target redirects the running move.
 */
#include "platform/ui/spring_panel.h"

#include <cmath>

#include "platform/scene/frame_time.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/panel.h"

namespace engine {

namespace {
// Closer than this the move is over and the object is put on the target.
constexpr float kArrivalDistance = 0.01f;
}  // namespace

SpringPanel& SpringPanel::begin(SceneObject& panelObject, Vec3 target, float strength) {
    SpringPanel* spring = panelObject.getComponent<SpringPanel>();
    if (spring == nullptr) {
        spring = &panelObject.addComponent<SpringPanel>();
    }
    spring->target = target;
    spring->strength = strength;
    spring->setEnabled(true);
    return *spring;
}

void SpringPanel::onUpdate() {
    const Vec3 position = object().transform().localPosition();
    const float dt = static_cast<float>(time().unscaledDeltaTime);
    // Frame rate doesn't change the path: at strength 10, one frame of 0.1 s covers 63% of the
    // way, and so do two of 0.05 s.
    const float step = 1.0f - std::exp(-strength * dt);
    const Vec3 next = Vec3::lerp(position, target, step);
    // The steps shrink with the distance left, so a cut-off is needed to finish.
    if ((target - next).length() < kArrivalDistance) {
        moveTo(target);
        setEnabled(false);
        return;
    }
    moveTo(next);
}

void SpringPanel::moveTo(Vec3 position) {
    if (Panel* panel = object().getComponent<Panel>()) {
        panel->moveContentTo(position);
    } else {
        object().transform().setLocalPosition(position);
    }
}

}  // namespace engine
