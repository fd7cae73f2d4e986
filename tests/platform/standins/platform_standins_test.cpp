/*
 * Checks the object that fills the unset service pointers of a Platform, and the Scene that is
 * built from the result. The tests hand completed() a Platform with no services or with a log
 * alone, then read the completed copy directly or through a scene. Where a scene is made, the
 * PlatformStandIns object is declared before it, so the scene is destroyed first. The last test
 * calls one service after another and expects quiet failures or neutral answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/ads/ad_services.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/ads/vendor_ad_service.h"
#include "platform/media/audio_server.h"
#include "platform/media/picture_saver.h"
#include "platform/media/resource_store.h"
#include "platform/media/video_server.h"
#include "platform/net/http_client.h"
#include "platform/os/console_log.h"
#include "platform/os/settings.h"
#include "platform/os/translator.h"
#include "platform/os/url_opener.h"
#include "platform/scene/scene.h"
#include "platform/standins/platform_standins.h"
#include "platform/storage/data_files.h"
#include "platform/storage/preferences_store.h"

namespace engine {
namespace {

TEST(PlatformStandIns, EveryMemberNotGivenIsPointedAtAStandIn) {
    PlatformStandIns standIns;
    const Scene scene{standIns.completed(Platform{})};
    EXPECT_TRUE(isComplete(scene.platform()));
    // Vectors compare in order, so a new service needs its name at the right place in this list,
    // not just somewhere in it.
    EXPECT_EQ(standIns.standingIn(),
              (std::vector<std::string_view>{"log", "prefs", "files", "clock", "settings", "http",
                                             "urlOpener", "resources", "audio", "video", "ads", "store",
                                             "pictures", "boxes", "translator"}));
}

TEST(PlatformStandIns, AServiceGivenIsKept) {
    ConsoleLog log;
    Platform platform;
    platform.log = &log;
    PlatformStandIns standIns;
    const Scene scene(standIns.completed(platform));
    EXPECT_EQ(scene.platform().log, &log);
    // Keeping the pointer is half of it: a service that was given must also be left out of the
    // names.
    EXPECT_EQ(std::count(standIns.standingIn().begin(), standIns.standingIn().end(), "log"), 0);
}

TEST(PlatformStandIns, EachCompletionMakesItsOwnSoAnotherSceneStartsAfresh) {
    PlatformStandIns standIns;
    const Platform first = standIns.completed(Platform{});
    first.prefs->setInt("KEY", 1);
    const Platform second = standIns.completed(Platform{});
    EXPECT_NE(second.prefs, first.prefs);
    EXPECT_FALSE(second.prefs->hasKey("KEY"));
    // The default of 0 differs from the stored 1, so a lost value cannot pass for a kept one.
    EXPECT_EQ(first.prefs->getInt("KEY", 0), 1) << "the first scene's stand-ins live on";
}

TEST(SceneWithAGap, IsRefusedNamingWhatIsNotSet) {
    PlatformStandIns standIns;
    Platform platform = standIns.completed(Platform{});
    // Two gaps rather than one show that the constructor gathers the missing names before it
    // throws, joined by a comma.
    platform.audio = nullptr;
    platform.translator = nullptr;
    try {
        const Scene scene(platform);
        // FAIL returns from the test, so the check after the catch is reached only when the
        // exception came.
        FAIL() << "a platform without audio and translator was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "a scene needs every platform service; not set: audio, translator");
    }
    EXPECT_EQ(Scene::current(), nullptr) << "a refused scene is not the current one";
}

TEST(PlatformStandIns, EachStandInDoesNothingAndSaysNothing) {
    ConsoleLog log;
    log.setCapture(true);
    Platform given;
    given.log = &log;
    PlatformStandIns standIns;
    Scene scene(standIns.completed(given));
    Platform& platform = scene.platform();

    const AudioClipHandle clip = platform.audio->clip("sounds/click");
    // The handle must be set although nothing will sound, because the next line dereferences it.
    ASSERT_TRUE(clip);
    EXPECT_FALSE(platform.audio->isPlaying(platform.audio->play(*clip, true, false)));

    std::string error;
    const std::unique_ptr<VideoStream> video = platform.video->open("promo.mp4", &error);
    ASSERT_TRUE(video);
    // An opened video has no frame after a step and does not report its end either, so a caller
    // sees neither picture nor finish.
    EXPECT_FALSE(video->advance(1.0));
    EXPECT_EQ(video->frame(), nullptr);
    EXPECT_FALSE(video->ended());

    const HttpRequestHandle request =
        platform.http->get("http://127.0.0.1/config.xml", kConfigurationMaxBytes);
    // The request is finished as soon as get returns, so nothing here has to poll.
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->response().ok);

    const UrlOpeningHandle opening = platform.urlOpener->open("https://example.org/");
    EXPECT_EQ(opening->outcome(), UrlOpening::Outcome::Failed);

    const SavedPicture picture = platform.pictures->save(scene, Rect{-10, -10, 10, 10}, "Tiffinora");
    EXPECT_FALSE(picture.ok());
    EXPECT_TRUE(picture.file.empty());

    EXPECT_EQ(platform.translator->translate("Watch a video"), "Watch a video");
    EXPECT_FALSE(platform.files->writeAllBytes("cached.mp4", "bytes"));
    EXPECT_FALSE(platform.files->exists("cached.mp4"));
    EXPECT_TRUE(platform.files->pathOf("cached.mp4").empty());
    EXPECT_FALSE(platform.settings->has("game.navigationMode"));
    platform.prefs->setInt("frames", 3);
    EXPECT_EQ(platform.prefs->getInt("frames"), 3);

    // The same name gives a placeholder as a sprite but null as a texture, so callers of
    // findTexture have to check.
    EXPECT_TRUE(ResourceStore::isPlaceholder(platform.resources->sprite("burgers/1")));
    EXPECT_EQ(platform.resources->findTexture("burgers/1"), nullptr);
    EXPECT_TRUE(platform.resources->fontPath().empty());
    EXPECT_FALSE(platform.resources->soundPath("sounds/click"));

    EXPECT_FALSE(platform.ads->vendor->isReady("rewardedVideo"));
    platform.ads->mediation->init("key");
    platform.ads->mediation->loadInterstitial();
    platform.ads->mediation->showRewardedVideo();
    // The callback fails the test if it runs: with no ad shown, show must not report a result.
    platform.ads->vendor->show("rewardedVideo", [](ShowResult) { ADD_FAILURE() << "no ad to end"; });

    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace engine
