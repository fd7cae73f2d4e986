/*
 * Gathers the replies to a tap on a locked item, for panels to share. `askForUnlockVideo` passes
 * the hub three actions bound to the panel by operation name, so the outcome arrives as a call on
 * the panel and not as a return value. The other two functions play the refusal and the success,
 * checking each object, behaviour and sound manager separately so that a missing one doesn't
 * silence the rest.
 */
#include "building/locked_item_feedback.h"

#include <string>

#include "audio/sound_manager.h"
#include "hub/qv_utilities.h"
#include "platform/scene/scene_object.h"
#include "presentation/emit_shine_particles.h"
#include "presentation/shake.h"
#include "presentation/sign.h"

namespace tiffinora {

void showLockedItemFeedback(engine::SceneObject* item, engine::SceneObject* sign, std::string_view text) {
    if (auto* shake = item != nullptr ? item->getComponent<Shake>() : nullptr) {
        shake->Play();
    }
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) {
        sound->PlayAlarmSound();
    }
    if (auto* board = sign != nullptr ? sign->getComponent<Sign>() : nullptr) {
        board->Show(std::string(text));
    }
}

void askForUnlockVideo(engine::Behaviour& panel) {
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        hub->ShowVideoAd(BoundAction(panel, "RewardUser"), BoundAction(panel, "NoVideoNow"),
                         BoundAction(panel, "VideoNotWatched"));
    } else {
        // Runs before this function returns, so the panel must have noted which item was tapped
        // before it asks.
        BoundAction(panel, "NoVideoNow").invoke();
    }
}

void celebrateUnlock(EmitShineParticles* shine, const engine::SceneObject* item) {
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) {
        sound->PlayChimeSound();
    }
    if (shine != nullptr && item != nullptr) {
        shine->EmitTheParticlesAt(*item);
    }
}

}  // namespace tiffinora
