/*
 * Enabling the object rewinds four lists of tweens, one kind after another, through a shared
 * template.
 */
#include "presentation/qv_reset_and_play_components.h"

#include "platform/scene/ref_visitor.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_rotation.h"
#include "platform/ui/tween_scale.h"

namespace tiffinora {

namespace {

// Fits the four tween types because their pointers convert to engine::Tweener, whose two calls are
// what it needs.
template <class Tween>
void restartAll(const std::vector<engine::Ref<Tween>>& tweens) {
    for (const engine::Ref<Tween>& tween : tweens) {
        if (engine::Tweener* tweener = tween.get()) {
            // Forwards first, so that the reset goes to the start value whichever way it ran last.
            tweener->playForward();
            tweener->resetToBeginning();
        }
    }
}

}  // namespace

void QVResetAndPlayComponents::onEnable() {
    restartAll(tweenScaleComponents);
    restartAll(tweenPositionComponents);
    restartAll(tweenRotationComponents);
    restartAll(tweenAlphaComponents);
}

void QVResetAndPlayComponents::visitRefs(engine::RefVisitor& visitor) {
    // A further list of tweens has to be added both here and in onEnable, or it is not visited or
    // not restarted.
    visitor(tweenScaleComponents)(tweenPositionComponents)(tweenRotationComponents)(tweenAlphaComponents);
}

}  // namespace tiffinora
