/*
 * Plays music, one-shot effects and repeating in-game sounds through two audio sources. Choosing
 * music only swaps the main source's clip; a separate start makes it heard, and `startedMusic_`
 * remembers which clip that start used. One-shots go over the same source, while loops go to the
 * second one, and both check the stored effects switch first. At start the saved sound switch is
 * applied, then a clip is chosen, then playback begins.
 */
#include "audio/sound_manager.h"

#include "game/game_manager.h"
#include "game/qv_game.h"
#include "platform/platform.h"
#include "platform/playback/audio_source.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene.h"
#include "platform/storage/preferences_store.h"

namespace tiffinora {

engine::AudioSource* SoundManager::mainSource() const {
    return object().getComponent<engine::AudioSource>();
}

// An empty handle leaves the previous clip in place, so a screen without its own music keeps the
// one chosen before.
void SoundManager::setMusic(const engine::AudioClipHandle& music) const {
    engine::AudioSource* source = mainSource();
    if (source != nullptr && music) {
        source->clip = music;
    }
}

// The clip is passed as an argument and `source->clip` is not assigned, so an effect does not
// disturb the comparison StartMusic makes.
void SoundManager::playEffect(const engine::AudioClipHandle& effect) const {
    if (!effectsEnabled()) {
        return;
    }
    if (engine::AudioSource* source = mainSource()) {
        source->playOneShot(effect, effectsVolume);
    }
}

bool SoundManager::effectsEnabled() const {
    // Read from the store on every call, so a change applies to the next sound. A missing key
    // counts as on; a stored value other than 1 counts as off.
    return platform().prefs->getInt(kEffectsEnabledKey, 1) == 1;
}

void SoundManager::SetEffectsEnabled(bool enabled) {
    platform().prefs->setInt(kEffectsEnabledKey, enabled ? 1 : 0);
    // Switching off silences a running loop at once, since playLoop checks the switch only when a
    // loop begins. Switching on restarts nothing: the next loop request does.
    if (!enabled) {
        if (engine::AudioSource* loops = inGameLoopAudioSource.get()) {
            loops->stop();
        }
    }
}

void SoundManager::playLoop(const engine::AudioClipHandle& loopClip) const {
    engine::AudioSource* source = inGameLoopAudioSource.get();
    if (source == nullptr) {
        return;
    }
    // Stopped before the checks, so a request with an empty clip or with effects off still ends
    // the earlier loop.
    source->stop();
    if (loopClip && effectsEnabled()) {
        source->clip = loopClip;
        source->play();
    }
}

void SoundManager::onCreate() {
    scene().keepAlive(object());
}

void SoundManager::onStart() {
    // The player's music switch as the last run left it (the scene may keep sound off too),
    // shown by the game manager's flag that the screens' switches flip.
    isSound = isSound && QVGame::Instance().soundEnabled();
    if (GameManager* manager = scene().findObjectOfType<GameManager>()) {
        // The flag has the opposite sense to `isSound`: sound on means not paused.
        manager->isSoundPaused = !isSound;
    }
    engine::AudioSource* source = mainSource();
    if (source != nullptr) {
        // Set before playback begins, so a player who left the sound off hears no start of the
        // music. Muted music is still started below, because PlayUnMuteSound only lifts the mute.
        source->setMute(!isSound);
        source->volume = musicVolume;
    }
    // The clip has to be chosen before the play() below, which starts whatever clip the source
    // holds.
    if (isMultipleSounds) {
        PlayMenuBackgroundSound();
    } else {
        PlayBackgroundSound();
    }
    if (source != nullptr && !source->isPlaying()) {
        source->play();
        startedMusic_ = source->clip;
    }
}

void SoundManager::StartMusic() {
    engine::AudioSource* source = mainSource();
    // Both conditions matter. With the game music started, PlayEndGameSound changes the clip while
    // the source still plays; the clip then differs from `startedMusic_`, so the end music starts.
    // A second call finds them equal and returns, so the music does not begin again.
    if (source == nullptr || (source->isPlaying() && source->clip == startedMusic_)) {
        return;
    }
    source->volume = musicVolume;
    source->play();
    startedMusic_ = source->clip;
}

void SoundManager::PlayMenuBackgroundSound() {
    setMusic(menuBGSound);
}
void SoundManager::PlayBackgroundSound() {
    setMusic(gameBGSound);
}
void SoundManager::PlayEndGameSound() {
    setMusic(endGameBGSound);
}

void SoundManager::PlayButtonSound() {
    playEffect(buttonClickSound);
}
void SoundManager::PlayToastEatingSound() {
    playEffect(biteSound);
}
void SoundManager::PlayTapButtonSound() {
    playEffect(tapButtonSound);
}
void SoundManager::PlayCameraSound() {
    playEffect(cameraSound);
}
void SoundManager::PlayFinalSound() {
    playEffect(finalSound);
}
void SoundManager::PlayDeleteSound() {
    playEffect(deleteSound);
}
void SoundManager::PlayAlarmSound() {
    playEffect(alarmSound);
}
void SoundManager::PlayYummySound() {
    playEffect(yummySound);
}
void SoundManager::PlayBoySound() {
    playEffect(boySound);
}
void SoundManager::PlayChimeSound() {
    playEffect(chimeSound);
}

void SoundManager::PlayHeartBeatSound() {
    playLoop(heartBeatSound);
}
void SoundManager::PlayECGSound() {
    playLoop(ecgSound);
}
void SoundManager::PlayTowelSound() {
    playLoop(towelSound);
}
void SoundManager::PlaySteamerSound() {
    playLoop(steamerSound);
}
void SoundManager::StopInGameLoop() {
    if (engine::AudioSource* source = inGameLoopAudioSource.get()) {
        source->stop();
    }
}

// Acts on the main source without stopping it, and leaves the in-game loop and the stored effects
// switch untouched.
void SoundManager::PlayMuteSound() {
    isSound = false;
    if (engine::AudioSource* source = mainSource()) {
        source->setMute(true);
    }
}

void SoundManager::PlayUnMuteSound() {
    isSound = true;
    if (engine::AudioSource* source = mainSource()) {
        source->setMute(false);
    }
}

void SoundManager::visitRefs(engine::RefVisitor& visitor) {
    visitor(inGameLoopAudioSource);
}

const engine::OperationTable& SoundManager::operations() const {
    // Built once, on the first call, and shared by every instance, as it holds member pointers and
    // no object. The names are plain strings, so renaming a method does not rename its operation.
    static const engine::OperationTable table =
        engine::OperationTable()
            .add("PlayMenuBackgroundSound", &SoundManager::PlayMenuBackgroundSound)
            .add("PlayBackgroundSound", &SoundManager::PlayBackgroundSound)
            .add("PlayEndGameSound", &SoundManager::PlayEndGameSound)
            .add("PlayButtonSound", &SoundManager::PlayButtonSound)
            .add("PlayToastEatingSound", &SoundManager::PlayToastEatingSound)
            .add("PlayTapButtonSound", &SoundManager::PlayTapButtonSound)
            .add("PlayCameraSound", &SoundManager::PlayCameraSound)
            .add("PlayFinalSound", &SoundManager::PlayFinalSound)
            .add("PlayDeleteSound", &SoundManager::PlayDeleteSound)
            .add("PlayAlarmSound", &SoundManager::PlayAlarmSound)
            .add("PlayYummySound", &SoundManager::PlayYummySound)
            .add("PlayBoySound", &SoundManager::PlayBoySound)
            .add("PlayChimeSound", &SoundManager::PlayChimeSound)
            .add("PlayHeartBeatSound", &SoundManager::PlayHeartBeatSound)
            .add("PlayECGSound", &SoundManager::PlayECGSound)
            .add("PlayTowelSound", &SoundManager::PlayTowelSound)
            .add("PlaySteamerSound", &SoundManager::PlaySteamerSound)
            .add("StopInGameLoop", &SoundManager::StopInGameLoop)
            .add("PlayMuteSound", &SoundManager::PlayMuteSound)
            .add("PlayUnMuteSound", &SoundManager::PlayUnMuteSound)
            .add("StartMusic", &SoundManager::StartMusic);
    return table;
}

}  // namespace tiffinora
