#include "presentation/hint_hand.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/preferences_store.h"
#include "platform/ui/ui_walk.h"
#include "platform/ui/widget.h"

namespace tiffinora {

using engine::SceneObject;

namespace {

// Where the fingertip rests by a control: beyond its lower right corner by `gap`.
engine::Vec2 besideCorner(const SceneObject& control, float gap) {
    if (const auto* widget = control.getComponent<engine::Widget>()) {
        const engine::Rect rect = widget->screenRect();
        return {rect.xMax + gap, rect.yMin - gap};
    }
    const engine::Vec3 at = engine::screenTransform(control).apply({0, 0, 0});
    return {at.x + gap, at.y - gap};
}

bool anyInput(const engine::FrameInput& input) {
    const bool touched = std::any_of(input.pointer.begin(), input.pointer.end(), [](const auto& event) {
        return event.phase == engine::PointerPhase::Down;
    });
    const bool pressed =
        std::any_of(input.keys.begin(), input.keys.end(), [](const auto& key) { return key.down; });
    return touched || pressed || input.backKeyDown || !input.wheel.empty();
}

}  // namespace

void HintHand::onEnable() {
    // The touch that opened the screen is no touch on it.
    openedFrame_ = scene().time().frameCount;
    Hide();
}

// The first visit: once in the hand's life, whatever shows and hides the screen meanwhile.
void HintHand::onStart() {
    engine::PreferencesStore& prefs = *platform().prefs;
    if (!shownKey.empty() && !prefs.hasKey(shownKey)) {
        prefs.setString(shownKey, "1");
        Show();
    }
}

void HintHand::onDisable() {
    showing_ = false;
    cancelInvoke("Show");
}

void HintHand::armIdle() {
    cancelInvoke("Show");
    invoke("Show", idleSeconds);
}

SceneObject* HintHand::shownTarget() const {
    for (const engine::Ref<SceneObject>& target : targets) {
        if (target && target->activeInHierarchy()) {
            return target.get();
        }
    }
    return nullptr;
}

void HintHand::Show() {
    const SceneObject* target = shownTarget();
    if (target == nullptr || (dragTo && !dragTo->activeInHierarchy())) {
        // Nothing to show here now (the box is finished): ask again later.
        Hide();
        return;
    }
    from_ = besideCorner(*target, clearance);
    to_ = dragTo ? besideCorner(*dragTo, clearance) : from_;
    if (!dragTo) {
        // A tap comes in from further out, diagonally, and rests at the corner.
        from_ = {from_.x + tapReach, from_.y - tapReach};
    }
    showing_ = true;
    elapsed_ = 0;
    if (hand) {
        hand->setActive(true);
    }
    place(0);
}

void HintHand::Hide() {
    showing_ = false;
    if (hand) {
        hand->setActive(false);
    }
    armIdle();
}

void HintHand::onUpdate() {
    if (scene().time().frameCount != openedFrame_ && anyInput(scene().input())) {
        // The child is doing something: the hand goes, and the idle wait starts again.
        Hide();
        return;
    }
    if (!showing_) {
        return;
    }
    elapsed_ += static_cast<float>(scene().time().unscaledDeltaTime);
    if (elapsed_ >= gestureSeconds * static_cast<float>(gestureRepeats)) {
        // Shown to nobody: it waits for the child's next input before it counts again, so that
        // an untouched screen comes to rest.
        Hide();
        cancelInvoke("Show");
        return;
    }
    place(std::fmod(elapsed_, gestureSeconds) / gestureSeconds);
}

void HintHand::place(float progress) {
    // Each gesture goes there in its first two thirds and waits at the end for the rest.
    const float t = std::min(1.0f, progress * 1.5f);
    const float eased = t * t * (3 - 2 * t);
    const engine::Vec2 at{from_.x + (to_.x - from_.x) * eased, from_.y + (to_.y - from_.y) * eased};
    const SceneObject* parent = object().parent();
    const engine::Vec3 point{at.x, at.y, 0};
    const engine::Vec3 local =
        parent != nullptr ? engine::screenTransform(*parent).inverse().apply(point) : point;
    object().transform().setLocalPosition({local.x, local.y, 0});
}

engine::Vec2 HintHand::fingertip() const {
    const engine::Vec3 at = engine::screenTransform(object()).apply({0, 0, 0});
    return {at.x, at.y};
}

void HintHand::visitRefs(engine::RefVisitor& visitor) {
    visitor(hand)(targets)(dragTo);
}

const engine::OperationTable& HintHand::operations() const {
    static const engine::OperationTable table = engine::OperationTable(&Behaviour::operations())
                                                    .add("Show", &HintHand::Show)
                                                    .add("Hide", &HintHand::Hide);
    return table;
}

}  // namespace tiffinora
