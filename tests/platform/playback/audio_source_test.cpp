/*
 * Plays clips through an AudioSource on a scene and reads the outcome from a recording audio
 * server. The source reaches that server through the Platform the scene is made from, and the
 * tests look at the voices and clip names it keeps. Sound time moves only when told to: frames()
 * steps the scene and then advances the server by a sixtieth of a second, so clip lengths turn
 * directly into frame counts.
 */
#include "platform/playback/audio_source.h"
#include "platform/standins/platform_standins.h"

#include "platform/headless/recording_audio_server.h"
#include "tests/support/scene_fixture.h"

namespace engine {
namespace {

// Sources on a scene that plays into the recording server; frames move its time on.
class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        Platform platform;
        platform.audio = &audio;
        scene = std::make_unique<Scene>(standIns.completed(platform));
        music = audio.addClip("sounds/music_menu", 10);
        click = audio.addClip("sounds/click", 0.2);
        source = &scene->createObject("SoundManager").addComponent<AudioSource>();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene->step({});
            audio.advance(1.0 / 60.0);
        }
    }
    // Needs at least one voice, as back() on an empty list is undefined. Take the id right after
    // the play it belongs to, since a later play adds another voice.
    VoiceId lastVoice() const { return audio.voices().back().id; }

    // Declared before the scene so that it is destroyed after it: the scene's platform points to
    // this server.
    RecordingAudioServer audio;
    // Before the scene, which points into it.
    PlatformStandIns standIns;
    std::unique_ptr<Scene> scene;
    AudioClipHandle music;
    AudioClipHandle click;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
    source->clip = music;
    source->loop = true;
    source->play();
    EXPECT_TRUE(source->isPlaying());
    // 720 frames are 12 s, two more than the clip lasts, so only looping can keep it playing.
    frames(60 * 12);
    EXPECT_TRUE(source->isPlaying()) << "past the clip's length";
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AOneShotPlaysOverTheClipAndEndsByItself) {
    source->clip = music;
    source->play();
    source->playOneShot(click);
    EXPECT_EQ(audio.played(), (std::vector<std::string>{"sounds/music_menu", "sounds/click"}));
    const VoiceId oneShot = lastVoice();
    EXPECT_TRUE(audio.isPlaying(oneShot));
    // 15 frames are 0.25 s, just past the 0.2 s click and far short of the 10 s music.
    frames(15);
    EXPECT_FALSE(audio.isPlaying(oneShot));
    EXPECT_TRUE(source->isPlaying()) << "the one-shot is not the source's own clip";
    source->playOneShot(nullptr);
    // The list keeps voices that have ended, so the finished click still counts and a size of two
    // means that no third voice was added.
    EXPECT_EQ(audio.voices().size(), 2u) << "an empty clip plays nothing";
}

TEST_F(AudioSourceTest, MuteSilencesTheClipAndTheOneShotsAlike) {
    source->setMute(true);
    source->clip = music;
    source->play();
    source->playOneShot(click);
    EXPECT_FALSE(audio.isAudible(audio.voices()[0].id));
    EXPECT_FALSE(audio.isAudible(audio.voices()[1].id));
    source->setMute(false);
    EXPECT_TRUE(audio.isAudible(audio.voices()[0].id));
    EXPECT_TRUE(audio.isAudible(audio.voices()[1].id));
}

TEST_F(AudioSourceTest, TheGlobalPauseHoldsEverySoundWhereItIs) {
    source->playOneShot(click);
    const VoiceId oneShot = lastVoice();
    audio.setGlobalPause(true);
    // A full second would outlast the 0.2 s click if its time ran on during the pause.
    frames(60);
    EXPECT_TRUE(audio.isPlaying(oneShot)) << "waiting, not over";
    EXPECT_FALSE(audio.isAudible(oneShot));
    audio.setGlobalPause(false);
    frames(15);
    EXPECT_FALSE(audio.isPlaying(oneShot));
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndDisablingStopsEverything) {
    source->clip = music;
    source->play();
    const VoiceId first = lastVoice();
    source->play();
    EXPECT_FALSE(audio.isPlaying(first));
    source->playOneShot(click);
    source->object().setActive(false);
    for (const RecordingAudioServer::Voice& voice : audio.voices()) {
        EXPECT_FALSE(audio.isPlaying(voice.id)) << voice.clip;
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectIsEnabled) {
    // The fields are set inside build, before the object is enabled, so playOnAwake is already
    // true when it is looked at.
    scene->build([&](Scene& s) {
        auto& awake = s.createObject("Music").addComponent<AudioSource>();
        awake.clip = music;
        awake.playOnAwake = true;
    });
    EXPECT_EQ(audio.played(), (std::vector<std::string>{"sounds/music_menu"}));
}

TEST_F(AudioSourceTest, AMissingSoundIsAnEmptyClip) {
    ConsoleLog log;
    log.setCapture(true);
    RecordingAudioServer withoutStore(nullptr, &log);
    EXPECT_EQ(withoutStore.clip("sounds/none"), nullptr);
    EXPECT_TRUE(log.contains("Missing sound 'sounds/none'"));
}

}  // namespace
}  // namespace engine
