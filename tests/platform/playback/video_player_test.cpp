/*
 * Plays video files through a VideoPlayer that sits beside a RawImage on one object, and checks
 * the playing state, the texture on the image and the warnings in the log. A test first picks a
 * server with useServer(), either the decoding one or the one that keeps state only, then sets the
 * source and calls play(). Textures arrive as the scene steps, at sixty steps a second. The
 * decoding test makes its own short video and is skipped where that fails.
 */
#include "platform/playback/video_player.h"

#include <cstdlib>
#include <fstream>

#include "platform/desktop/av_video_server.h"
#include "platform/headless/state_video_server.h"
#include "platform/ui/raw_image.h"
#include "tests/support/mapped_library.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

using testing::SceneFixture;

class VideoPlayerTest : public SceneFixture {
  protected:
    // Replaces the fixture's scene with one that uses the given server. Call it before touching
    // image or player, which are null until then and afterwards point to components the new scene
    // owns.
    void useServer(VideoServer& server) {
        Platform platform;
        platform.log = &log;
        platform.video = &server;
        scene = std::make_unique<Scene>(standIns.completed(platform));
        SceneObject& holder = scene->createObject("CrossPromoVideoPlayer");
        image = &holder.addComponent<RawImage>();
        player = &holder.addComponent<VideoPlayer>();
    }
    // A 32 x 24 video of half a second at 10 frames a second, made by ffmpeg.
    std::filesystem::path makeVideo() {
        const std::filesystem::path file = folder.path() / "promo.mkv";
        // The single quotes keep a folder name with spaces together as one shell argument.
        const std::string command =
            "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=32x24:rate=10 -t 0.5 "
            "-c:v ffv1 '" +
            file.string() + "' 2>/dev/null";
        // Both checks must pass: the command has to report success and the file has to be there.
        // An empty path tells the caller that no video could be made.
        if (std::system(command.c_str()) != 0 || !std::filesystem::exists(file)) {
            return {};
        }
        return file;
    }

    TemporaryDirectory folder;
    RawImage* image = nullptr;
    VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, AnUnreadableFileGivesAWarningAndLeavesThePlayerStopped) {
    AvVideoServer decoder;
    useServer(decoder);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // play() opens the file.
    std::ofstream(folder.path() / "broken.mp4") << "not a video at all";
    player->source = (folder.path() / "broken.mp4").string();
    player->play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(log.contains("Cannot play video '" + player->source + "'"));
    player->source = (folder.path() / "absent.mp4").string();
    player->play();
    EXPECT_FALSE(player->isPlaying());
    // Stepping on shows that a refused video does not put a texture on the image later either.
    step(5);
    EXPECT_EQ(image->texture, nullptr);
}

TEST_F(VideoPlayerTest, TheDecoderIsLoadedWhenTheFirstVideoOpensAndNotBefore) {
    const std::string avformat = AvLibraryNames::installed().avformat;
    // An assertion rather than an expectation, because with the library already mapped the checks
    // below could not tell who loaded it.
    ASSERT_FALSE(testing_support::isLibraryMapped(avformat))
        << "nothing but the video server may bring the decoder in";
    AvVideoServer decoder;
    useServer(decoder);
    // Neither making the server and the player nor running frames may load the decoder; the first
    // play() does, even though the file turns out to be unreadable.
    step(3);
    EXPECT_FALSE(decoder.decoderLoaded());
    EXPECT_FALSE(testing_support::isLibraryMapped(avformat));
    std::ofstream(folder.path() / "broken.mp4") << "not a video at all";
    player->source = (folder.path() / "broken.mp4").string();
    player->play();
    EXPECT_TRUE(decoder.decoderLoaded());
    EXPECT_TRUE(testing_support::isLibraryMapped(avformat));
}

TEST_F(VideoPlayerTest, AMissingDecoderIsAWarningOnEveryPlayAndNothingElse) {
    AvLibraryNames absent = AvLibraryNames::installed();
    // Only one library name is replaced, so a single library that cannot be loaded is enough to
    // leave the decoder unloaded.
    absent.avcodec = "libavcodec-that-is-not-installed.so.0";
    AvVideoServer decoder(absent);
    useServer(decoder);
    std::ofstream(folder.path() / "promo.mp4") << "bytes";
    player->source = (folder.path() / "promo.mp4").string();
    for (int attempt = 0; attempt < 2; ++attempt) {
        player->play();
        EXPECT_FALSE(player->isPlaying());
        step(2);
    }
    // Two plays give two warnings: the failure is reported again on the second attempt, and the
    // steps in between add none.
    EXPECT_EQ(log.count("cannot load the video decoder"), 2u);
    EXPECT_TRUE(log.contains("libavcodec-that-is-not-installed.so.0"));
    EXPECT_FALSE(decoder.decoderLoaded());
    EXPECT_EQ(image->texture, nullptr);
}

TEST_F(VideoPlayerTest, HeadlessPlayingKeepsTheStateOnly) {
    StateVideoServer state;
    useServer(state);
    // The state server does not look at the content, so any bytes will do, but the file must
    // exist: the play of none.mp4 below is refused.
    std::ofstream(folder.path() / "promo.mp4") << "bytes";
    player->source = (folder.path() / "promo.mp4").string();
    player->play();
    // 600 steps are ten seconds, and still no texture appears because nothing is decoded.
    step(600);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(image->texture, nullptr);
    player->pause();
    EXPECT_FALSE(player->isPlaying());
    player->source = (folder.path() / "none.mp4").string();
    player->play();
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerTest, DecodesFramesOntoTheImageInTimeAndLoops) {
    AvVideoServer decoder;
    useServer(decoder);
    const std::filesystem::path file = makeVideo();
    if (file.empty()) {
        GTEST_SKIP() << "ffmpeg cannot make a test video here";
    }
    player->source = file.string();
    player->isLooping = false;
    player->play();
    step(1);
    ASSERT_NE(image->texture, nullptr);
    EXPECT_EQ(image->texture->width, 32);
    EXPECT_EQ(image->texture->height, 24);
    // Holding the handle keeps the first frame's texture for the comparison below, which expects a
    // different one once the next frame is due.
    const TextureHandle first = image->texture;
    step(12);  // 0.2 s: a later frame
    EXPECT_NE(image->texture, first);
    // By now 73 steps, about 1.2 s, have passed, well beyond the half second the video lasts.
    step(60);
    EXPECT_FALSE(player->isPlaying()) << "a one-way video stops at its end";

    player->isLooping = true;
    player->stop();
    player->play();
    // 90 steps are 1.5 s, three times the video's length, so it can only still be playing by
    // starting over.
    step(90);
    EXPECT_TRUE(player->isPlaying()) << "a looping one starts over";
}

}  // namespace
}  // namespace engine
