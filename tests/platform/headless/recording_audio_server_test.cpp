/*
 * Soaks the recording audio server with thousands of short clicks over one looping track, to show
 * that its memory and per-frame work stay bounded. Playing voices and the history of starts are
 * separate records: a voice leaves the first when it ends, and the second when newer starts push
 * it out. An id found in neither must still get a plain answer.
 */
#include "platform/headless/recording_audio_server.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr std::size_t kHistory = 64;

// A headless run that plays a click every frame over looping music, as the screens do when
// tapped through for a long time.
class RecordingAudioServerSoak : public ::testing::Test {
  protected:
    RecordingAudioServerSoak() : audio(nullptr, nullptr, kHistory) {
        music = audio.addClip("music", 30);
        click = audio.addClip("click", 0.07);  // sounds over five frames
        musicVoice = audio.play(*music, true, false);
    }
    // Returns the id of the last click, which has been advanced by one frame of its 0.07 seconds
    // and so is still playing.
    VoiceId clickFrames(int count) {
        VoiceId last = 0;
        for (int i = 0; i < count; ++i) {
            last = audio.play(*click, false, i % 2 == 0);
            audio.advance(kFrame);
        }
        return last;
    }

    RecordingAudioServer audio;
    AudioClipHandle music;
    AudioClipHandle click;
    VoiceId musicVoice = 0;
};

TEST_F(RecordingAudioServerSoak, StateStaysBoundedHoweverManyVoicesWerePlayed) {
    struct Sizes {
        std::size_t playing;
        std::size_t history;
    };
    std::vector<Sizes> seen;
    int playedSoFar = 0;
    for (const int plays : {10, 10'000}) {
        SCOPED_TRACE(plays);
        // The counts are running totals: the second round adds 9,990 clicks to the first ten.
        const VoiceId last = clickFrames(plays - playedSoFar);
        playedSoFar = plays;
        seen.push_back({audio.playingCount(), audio.voices().size()});
        // What a frame walks: the music and the clicks of the last few frames, nothing older.
        EXPECT_LE(audio.playingCount(), 1u + 5u);
        EXPECT_TRUE(audio.isPlaying(musicVoice)) << "the loop outlives every one-shot";
        EXPECT_TRUE(audio.isPlaying(last));
        ASSERT_FALSE(audio.voices().empty());
        EXPECT_EQ(audio.voices().back().id, last) << "the history ends with the latest start";
        EXPECT_EQ(audio.played().size(), audio.voices().size());
    }
    // The same number playing after 10 and after 10,000 clicks shows that ended voices are
    // dropped. The history holds 11 at first, the music and ten clicks, then stops at its limit of
    // 64.
    EXPECT_EQ(seen[0].playing, seen[1].playing);
    EXPECT_EQ(seen[0].history, 11u) << "every start is kept until the history is full";
    EXPECT_EQ(seen[1].history, kHistory);
}

TEST_F(RecordingAudioServerSoak, VoicesLeavingTheRecordsAnswerAsEnded) {
    const VoiceId first = clickFrames(1);
    // Far more starts than the 64 the history holds, so the first click is gone from both records.
    clickFrames(10'000);
    EXPECT_FALSE(audio.isPlaying(first));
    EXPECT_FALSE(audio.isAudible(first));
    audio.setMuted(first, false);  // long over: changes nothing, reaches nothing
    audio.stop(first);
    EXPECT_FALSE(audio.isPlaying(first));
    // Neither id was handed out: zero is no voice, and about ten thousand have been started.
    for (const VoiceId never : {VoiceId{0}, VoiceId{1'000'000}}) {
        EXPECT_FALSE(audio.isPlaying(never)) << never;
    }
    audio.stop(musicVoice);
    EXPECT_FALSE(audio.isPlaying(musicVoice));
    // One advance by a full click length ends whatever clicks remain, however recently they
    // started.
    audio.advance(click->seconds);
    EXPECT_EQ(audio.playingCount(), 0u) << "the last clicks have run down too";
}

TEST_F(RecordingAudioServerSoak, AOneShotOfNoLengthIsOverAsItStarts) {
    const VoiceId silent = audio.play(*audio.addClip("empty", 0), false, false);
    EXPECT_FALSE(audio.isPlaying(silent));
    EXPECT_EQ(audio.voices().back().clip, "empty") << "it is still recorded as played";
}

}  // namespace
}  // namespace engine
