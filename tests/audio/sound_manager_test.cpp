/*
 * Checks SoundManager through the voices a RecordingAudioServer notes down, so clip, loop and mute
 * are read from what was started and no sound has to be heard. Most tests build a manager with two
 * sources, step one frame so that its start-up runs, call operations directly or by name, and then
 * look at the recorded voices. The main source carries the music and the one-shot effects, while
 * the child source carries the in-game loops. Voices stay in the record after they stop, so tests
 * tell them apart by id and ask separately whether each is still playing.
 */
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/playback/audio_source.h"
#include "tests/support/audio_fixture.h"

namespace tiffinora {
namespace {

using engine::AudioClipHandle;
using engine::AudioSource;
using engine::RecordingAudioServer;
using engine::Scene;
using engine::SceneObject;

// Builds the manager and keeps pointers to its two sources. A test has to call step() after
// build() before the music can be expected, because start-up happens on the first frame and not
// while the scene is being built.
class SoundManagerTest : public engine::testing::AudioFixture {
  protected:
    // A sound manager as the first scene carries it: the main source on its object, the loop
    // source on a child, every clip set. `configure` adjusts fields before start-up.
    SoundManager& build(const std::function<void(SoundManager&)>& configure = {}) {
        // Filled inside the callback and dereferenced after it, so this relies on the scene
        // running the callback before its build returns.
        SoundManager* made = nullptr;
        scene->build([&](Scene& s) {
            SceneObject& object = s.createObject("SoundManager");
            main = &object.addComponent<AudioSource>();
            main->loop = true;
            made = &object.addComponent<SoundManager>();
            loopSource = &s.createObject("InGameLoop", &object).addComponent<AudioSource>();
            loopSource->loop = true;
            made->inGameLoopAudioSource = loopSource;
            setAllClips(*made);
            // Runs after the clips are set, so a test can empty one again or give the main source
            // another clip; in the opposite order setAllClips would overwrite a clip field set to
            // null.
            if (configure) {
                configure(*made);
            }
        });
        return *made;
    }

    // Writes through the field pointers from clipFields, giving each clip its own name. Those
    // names are what the tests later compare with a voice's clip.
    void setAllClips(SoundManager& sounds) {
        for (auto& [field, name] : clipFields(sounds)) {
            *field = audio.addClip(name, 0.5);
        }
    }

    // Pairs the address of each clip field with a test name, so one table serves both to fill the
    // fields and to empty them. The pointers are valid only while the given manager lives. A clip
    // field added to the manager needs an entry here, or build() leaves it unset and the
    // empty-clip test does not clear it.
    static std::vector<std::pair<AudioClipHandle*, std::string>> clipFields(SoundManager& s) {
        return {{&s.buttonClickSound, "click"}, {&s.biteSound, "bite"},      {&s.tapButtonSound, "tap"},
                {&s.cameraSound, "camera"},     {&s.finalSound, "final"},    {&s.deleteSound, "delete"},
                {&s.alarmSound, "alarm"},       {&s.yummySound, "yummy"},    {&s.boySound, "boy"},
                {&s.heartBeatSound, "heart"},   {&s.ecgSound, "ecg"},        {&s.towelSound, "towel"},
                {&s.steamerSound, "steamer"},   {&s.menuBGSound, "menu_bg"}, {&s.gameBGSound, "game_bg"},
                {&s.endGameBGSound, "end_bg"}};
    }

    // The voice started most recently, even if it has since stopped. At least one voice must have
    // been recorded, since back() on an empty container is undefined.
    const RecordingAudioServer::Voice& lastVoice() const { return audio.voices().back(); }

    // Null until build() runs and replaced by each later build(), so both pointers name the
    // sources of the latest manager. They are borrowed from the scene.
    AudioSource* main = nullptr;
    AudioSource* loopSource = nullptr;
};

// Crosses both flags: isMultipleSounds chooses between menu and game music, and isSound decides
// only the muting. A muted manager still starts its music, so exactly one voice is expected in all
// four cases.
TEST_F(SoundManagerTest, StartUpPicksTheMusicAndStartsTheMainSourceMutedOrNot) {
    struct Case {
        bool isMultipleSounds;
        bool isSound;
        std::string music;
    };
    for (const Case& c : {Case{true, true, "menu_bg"}, Case{false, true, "game_bg"},
                          Case{true, false, "menu_bg"}, Case{false, false, "game_bg"}}) {
        SCOPED_TRACE(c.music + (c.isSound ? " with sound" : " muted"));
        restart();
        // Counting from here keeps the checks right whether or not the recorder still holds voices
        // from an earlier pass of the loop.
        const std::size_t before = audio.voices().size();
        build([&](SoundManager& s) {
            s.isMultipleSounds = c.isMultipleSounds;
            s.isSound = c.isSound;
        });
        EXPECT_EQ(audio.voices().size(), before) << "nothing plays before the first frame";
        step();
        ASSERT_EQ(audio.voices().size(), before + 1);
        EXPECT_EQ(lastVoice().clip, c.music);
        EXPECT_TRUE(lastVoice().loop);
        EXPECT_EQ(lastVoice().muted, !c.isSound);
        EXPECT_EQ(main->mute(), !c.isSound);
    }
}

// The source starts by itself during build(), before the manager's first frame. Start-up then
// finds it playing, so the clip on the source and the clip being heard differ: game_bg is set
// while scene_music sounds.
TEST_F(SoundManagerTest, MusicAlreadyPlayingIsNotRestartedAtStartUp) {
    build([&](SoundManager&) {
        main->clip = audio.addClip("scene_music", 1);
        main->playOnAwake = true;
    });
    ASSERT_EQ(audio.played(), std::vector<std::string>{"scene_music"});
    step();
    EXPECT_EQ(audio.played(), std::vector<std::string>{"scene_music"})
        << "start-up sets the game music as the clip but starts nothing while the source plays";
    EXPECT_EQ(main->clip->name, "game_bg");
}

// A null menu clip leaves the source's own clip in place, and start-up then plays that clip
// because nothing is playing yet.
TEST_F(SoundManagerTest, EmptyMenuMusicStartsWhateverClipTheSceneGaveTheSource) {
    build([&](SoundManager& s) {
        s.isMultipleSounds = true;
        s.menuBGSound = nullptr;
        main->clip = audio.addClip("scene_music", 1);
    });
    step();
    EXPECT_EQ(audio.played(), std::vector<std::string>{"scene_music"});
}

TEST_F(SoundManagerTest, MusicOperationsReplaceTheClipWithoutStartingOrStopping) {
    SoundManager& sounds = build();
    step();
    // The music from start-up is the first voice recorded and has id 1; other tests write the
    // number directly.
    const engine::VoiceId music = 1;
    for (const auto& [operation, clip] :
         std::vector<std::pair<std::string, std::string>>{{"PlayEndGameSound", "end_bg"},
                                                          {"PlayMenuBackgroundSound", "menu_bg"},
                                                          {"PlayBackgroundSound", "game_bg"}}) {
        ASSERT_TRUE(sounds.call(operation));
        EXPECT_EQ(main->clip->name, clip) << operation;
    }
    EXPECT_EQ(audio.voices().size(), 1u) << "no music operation starts a voice";
    EXPECT_TRUE(audio.isPlaying(music)) << "nor stops the one playing";

    // The last operation in the table set game_bg, so that is the clip a null end music must leave
    // behind.
    sounds.endGameBGSound = nullptr;
    sounds.PlayEndGameSound();
    EXPECT_EQ(main->clip->name, "game_bg") << "an empty clip leaves the source's clip as it was";
}

// Effects go through the main source, whose loop flag is on, yet their voices must not loop. Each
// adds a voice of its own and leaves the music's voice alone: nine effects and the music make ten
// voices.
TEST_F(SoundManagerTest, EachEffectPlaysItsClipOnceOverTheMusic) {
    SoundManager& sounds = build();
    step();
    const std::vector<std::pair<std::string, std::string>> effects = {
        {"PlayButtonSound", "click"},  {"PlayToastEatingSound", "bite"}, {"PlayTapButtonSound", "tap"},
        {"PlayCameraSound", "camera"}, {"PlayFinalSound", "final"},      {"PlayDeleteSound", "delete"},
        {"PlayAlarmSound", "alarm"},   {"PlayYummySound", "yummy"},      {"PlayBoySound", "boy"}};
    for (const auto& [operation, clip] : effects) {
        ASSERT_TRUE(sounds.call(operation)) << operation;
        EXPECT_EQ(lastVoice().clip, clip) << operation;
        EXPECT_FALSE(lastVoice().loop) << operation;
    }
    EXPECT_EQ(audio.voices().size(), 1 + effects.size());
    EXPECT_TRUE(audio.isPlaying(1)) << "the music plays on under the effects";
}

TEST_F(SoundManagerTest, InGameLoopsTakeTurnsOnTheSecondSource) {
    SoundManager& sounds = build();
    step();
    sounds.PlayHeartBeatSound();
    // The id is copied now because lastVoice() names another voice as soon as the next loop
    // starts.
    const engine::VoiceId heart = lastVoice().id;
    EXPECT_EQ(lastVoice().clip, "heart");
    EXPECT_TRUE(lastVoice().loop) << "the source's own repeat setting";

    sounds.PlayECGSound();
    const engine::VoiceId ecg = lastVoice().id;
    EXPECT_FALSE(audio.isPlaying(heart));
    EXPECT_EQ(lastVoice().clip, "ecg");
    EXPECT_TRUE(audio.isPlaying(ecg));
    EXPECT_EQ(loopSource->clip->name, "ecg");

    // Stopping the old loop must not depend on having a new clip. The last recorded voice is still
    // the ecg one, stopped, which shows that no voice was added.
    sounds.towelSound = nullptr;
    sounds.PlayTowelSound();
    EXPECT_FALSE(audio.isPlaying(ecg)) << "an empty loop clip still stops the loop before it";
    EXPECT_EQ(lastVoice().id, ecg) << "and starts nothing";

    sounds.PlaySteamerSound();
    EXPECT_EQ(lastVoice().clip, "steamer");
    sounds.StopInGameLoop();
    EXPECT_FALSE(audio.isPlaying(lastVoice().id));
    EXPECT_TRUE(audio.isPlaying(1)) << "the music on the main source is not touched";
}

// Voices are recorded in the order music, click, heartbeat, click. Muting acts on the main source
// as a whole, so it reaches the music already playing as well as later effects.
TEST_F(SoundManagerTest, MutedManagerSilencesTheMainSourceButNotTheLoops) {
    SoundManager& sounds = build([](SoundManager& s) { s.isSound = false; });
    step();
    EXPECT_FALSE(audio.isAudible(1)) << "the music starts muted";
    sounds.PlayButtonSound();
    EXPECT_FALSE(audio.isAudible(lastVoice().id)) << "effects on the main source are inaudible";
    sounds.PlayHeartBeatSound();
    EXPECT_TRUE(audio.isAudible(lastVoice().id)) << "the loop source is never muted";

    // Changes the flag and the sounding music together, without a restart: voice 1 becomes audible
    // again.
    sounds.PlayUnMuteSound();
    EXPECT_TRUE(sounds.isSound);
    EXPECT_TRUE(audio.isAudible(1));
    sounds.PlayButtonSound();
    EXPECT_TRUE(audio.isAudible(lastVoice().id));

    sounds.PlayMuteSound();
    EXPECT_FALSE(sounds.isSound);
    EXPECT_FALSE(audio.isAudible(1));
    // Index 2 is the third voice, the heartbeat, because the music and the first click came before
    // it.
    EXPECT_TRUE(audio.isAudible(audio.voices()[2].id)) << "the loop plays on, audible";
}

TEST_F(SoundManagerTest, WithoutSourcesOrClipsEveryOperationPlaysNothingAndLogsNothing) {
    SoundManager* sounds = nullptr;
    // This object has no AudioSource and no clips, so every operation meets null for both and has
    // to return without a log entry.
    scene->build([&](Scene& s) { sounds = &s.createObject("Bare").addComponent<SoundManager>(); });
    step();
    const std::vector<std::string> operations = {
        "PlayMenuBackgroundSound", "PlayBackgroundSound", "PlayEndGameSound", "PlayButtonSound",
        "PlayToastEatingSound",    "PlayTapButtonSound",  "PlayCameraSound",  "PlayFinalSound",
        "PlayDeleteSound",         "PlayAlarmSound",      "PlayYummySound",   "PlayBoySound",
        "PlayHeartBeatSound",      "PlayECGSound",        "PlayTowelSound",   "PlaySteamerSound",
        "StopInGameLoop",          "PlayMuteSound",       "PlayUnMuteSound"};
    for (const std::string& operation : operations) {
        EXPECT_TRUE(sounds->call(operation)) << operation;
    }
    // With sources but every clip empty, the same.
    SoundManager& empty = build([](SoundManager& s) {
        for (auto& [field, name] : clipFields(s)) {
            *field = nullptr;
        }
    });
    step();
    for (const std::string& operation : operations) {
        empty.call(operation);
    }
    EXPECT_TRUE(audio.voices().empty());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SoundManagerTest, WithoutAnAudioServerNothingFails) {
    engine::Platform silent;
    silent.log = &log;
    // The scene is replaced before build(), which adds its objects to whatever scene is current.
    // The fixture's recorder is not handed to this platform, so its list must stay empty.
    scene = std::make_unique<Scene>(standIns.completed(silent));
    SoundManager& sounds = build();
    step();
    sounds.PlayButtonSound();
    sounds.PlayHeartBeatSound();
    sounds.PlayMuteSound();
    EXPECT_TRUE(audio.voices().empty());
    EXPECT_FALSE(main->isPlaying());
}

TEST_F(SoundManagerTest, SurvivesSceneLoadsAndIsTheInstance) {
    SoundManager& sounds = build();
    step();
    EXPECT_EQ(SoundManager::Instance().get(), &sounds);
    // The new scene holds no manager of its own, so the same address afterwards means the first
    // one was kept and not replaced by another.
    scene->loadScene([](Scene& s) { s.createObject("Next"); });
    step();
    ASSERT_TRUE(SoundManager::Instance());
    EXPECT_EQ(SoundManager::Instance().get(), &sounds);
    EXPECT_TRUE(audio.isPlaying(1)) << "the music goes on across the load";
}

}  // namespace
}  // namespace tiffinora
