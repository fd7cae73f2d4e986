#pragma once

#include "game/singleton.h"
#include "platform/media/audio_server.h"
#include "platform/scene/ref.h"

namespace engine {
class AudioSource;
}

namespace tiffinora {

// The game's music and sound effects. The main source is the first AudioSource on this
// object: it carries the music and every one-shot effect, and the mute switch acts on it
// alone. `inGameLoopAudioSource` plays the repeating in-game sounds, one at a time. Every
// clip may be left empty, and the object may have no source at all: the operations that
// would use them then play nothing.
//
// The levels are set so that the most the game starts at once (the finished box: the tap's
// click, the fanfare, "yummy", the chime and the end music in one frame) sums under full
// scale: every effect at `effectsVolume`, the music at `musicVolume`.
class SoundManager : public engine::Cloneable<SoundManager, Singleton<SoundManager>> {
  public:
    static constexpr const char* kTypeName = "SoundManager";

    engine::Ref<engine::AudioSource> inGameLoopAudioSource;
    // Picks the music at start: the menu music when set, the game music otherwise.
    bool isMultipleSounds = false;
    bool isSound = true;
    // 0 to 1 of each clip's own level.
    float effectsVolume = 0.55f;
    float musicVolume = 0.45f;

    engine::AudioClipHandle buttonClickSound;
    engine::AudioClipHandle biteSound;
    engine::AudioClipHandle tapButtonSound;
    engine::AudioClipHandle cameraSound;
    engine::AudioClipHandle finalSound;
    engine::AudioClipHandle deleteSound;
    engine::AudioClipHandle alarmSound;
    engine::AudioClipHandle yummySound;
    engine::AudioClipHandle boySound;
    engine::AudioClipHandle heartBeatSound;
    engine::AudioClipHandle ecgSound;
    engine::AudioClipHandle towelSound;
    engine::AudioClipHandle steamerSound;
    // The chime of an opened lock and of the finished box's shine.
    engine::AudioClipHandle chimeSound;
    engine::AudioClipHandle menuBGSound;
    engine::AudioClipHandle gameBGSound;
    engine::AudioClipHandle endGameBGSound;

    // Music: replaces the main source's clip and leaves its playback as it is.
    void PlayMenuBackgroundSound();
    void PlayBackgroundSound();
    void PlayEndGameSound();
    // Starts the main source's clip when it is not what the music plays already, so a
    // screen that picks its music with one of the three above is heard with it at once.
    void StartMusic();

    // One-shots over whatever the main source plays.
    void PlayButtonSound();
    void PlayToastEatingSound();
    void PlayTapButtonSound();
    void PlayCameraSound();
    void PlayFinalSound();
    void PlayDeleteSound();
    void PlayAlarmSound();
    void PlayYummySound();
    void PlayBoySound();
    void PlayChimeSound();

    // In-game loops on the second source: each stops the one before.
    void PlayHeartBeatSound();
    void PlayECGSound();
    void PlayTowelSound();
    void PlaySteamerSound();
    void StopInGameLoop();

    void PlayMuteSound();
    void PlayUnMuteSound();

    // The effects switch, beside the sound switch (which mutes the main source, music and
    // effects alike): stored under "effectsEnabled" (1, the default, or 0). While it is off no
    // one-shot plays and the in-game loop stays silent, and the music plays on.
    static constexpr std::string_view kEffectsEnabledKey = "effectsEnabled";
    bool effectsEnabled() const;
    void SetEffectsEnabled(bool enabled);

    void onCreate() override;
    void onStart() override;
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  private:
    engine::AudioSource* mainSource() const;
    void setMusic(const engine::AudioClipHandle& music) const;
    void playEffect(const engine::AudioClipHandle& effect) const;
    void playLoop(const engine::AudioClipHandle& loopClip) const;

    // The clip the main source was last started with.
    engine::AudioClipHandle startedMusic_;
};

}  // namespace tiffinora
