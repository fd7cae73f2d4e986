/*
 * Spreads one flag, the game manager's isSoundPaused, to the remembered sound setting, the sound
 * manager and the two faces. Pausing and resuming both write the flag and then run one shared
 * apply step. That step takes no argument and reads the flag back, so it can also run alone after
 * other code has changed the flag.
 */
#include "navigation/sound_switch.h"

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/qv_game.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"

namespace tiffinora {

void SoundSwitch::PauseSound() {
    setSoundPaused(true);
}

void SoundSwitch::ResumeSound() {
    setSoundPaused(false);
}

void SoundSwitch::setSoundPaused(bool paused) {
    if (const engine::Ref<GameManager> manager = GameManager::Instance()) {
        manager->isSoundPaused = paused;
    }
    ApplySoundPaused();
}

void SoundSwitch::ApplySoundPaused() {
    // With no game manager the flag counts as not paused, so a pause asked for then is lost and
    // sound is turned on.
    const engine::Ref<GameManager> manager = GameManager::Instance();
    const bool paused = manager && manager->isSoundPaused;
    // Remembered for the next launch, where the sound manager starts from it.
    QVGame::Instance().setSoundEnabled(!paused);
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) {
        // isSound is compared first so that enabling the object again does not repeat a mute or
        // unmute already in force.
        if (paused && sound->isSound) {
            sound->PlayMuteSound();
        } else if (!paused && !sound->isSound) {
            sound->PlayUnMuteSound();
        }
    }
    if (soundOnFace) {
        soundOnFace->setActive(!paused);
    }
    if (soundOffFace) {
        soundOffFace->setActive(paused);
    }
}

void SoundSwitch::visitRefs(engine::RefVisitor& visitor) {
    visitor(soundOnFace)(soundOffFace);
}

const engine::OperationTable& SoundSwitch::operations() const {
    static const engine::OperationTable table = engine::OperationTable()
                                                    .add("PauseSound", &SoundSwitch::PauseSound)
                                                    .add("ResumeSound", &SoundSwitch::ResumeSound)
                                                    .add("ApplySoundPaused", &SoundSwitch::ApplySoundPaused);
    return table;
}

}  // namespace tiffinora
