// Sections, in order (each begins with a "// --- name ---" line):
//   fixture           the promoted game, a hub past its start-up
//   banner            placement, consistency, the canvas looked for
//   video             cached, never fetched again, failed downloads, too large, names
//   taps and objects  custom video objects, store page, later canvases

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hub/qv_cross_promo_banner_canvas_script.h"
#include "hub/qv_cross_promo_placement.h"
#include "platform/net/http_client.h"
#include "platform/scene/scene.h"
#include "platform/ui/label.h"
#include "tests/support/hub_fixture.h"

namespace tiffinora {
namespace {

using Calls = std::vector<std::string>;

// --- fixture ---------------------------------------------------------------------------------

std::string fixtureBytes(const std::string& name) {
    // The file is opened in binary mode, so the bytes reach the decoder unchanged. A file that
    // cannot be opened gives an empty string and no error here, so a mistyped name only shows
    // later, as a picture that does not decode.
    std::ifstream file(std::filesystem::path(TIFFINORA_SOURCE_DIR) / "tests/fixtures/images" / name,
                       std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The two file names decide what the tests look for. ImageURL and videoName end up as the last
// part of the fetched address, and videoName is also the name the video is cached under.
CrossPromoGame promotedGame() {
    CrossPromoGame game;
    game.Name = "Moonmuffin Picnic";
    game.Bundle = "com.glimmerkeep.moonmuffin";
    game.ImageURL = "banner.png";
    game.videoName = "promo.mp4";
    return game;
}

// A hub past its start-up (canvases found) that fetches no configuration; each test names
// the promoted game and starts the fetch itself, as the configuration would.
class CrossPromoTest : public testing::HubFixture {
  protected:
    // Clearing the bundle keeps the configuration request away, so the requests a test counts are
    // those of its own promotion. `configure` runs last, inside startHub, and can therefore
    // override these settings or add objects before the hub starts.
    void start(const std::function<void(QVUtilities&)>& configure = {}) {
        // The answer has to be stored before the hub starts. Without one, game time is held at 0
        // behind the consent pop-up, and the second stepped below would not bring the hub past its
        // start-up.
        storeConsent(1);
        startHub([&](QVUtilities& h) {
            h.gameBundle.clear();
            h.parentalGate->required = false;  // the addresses are checked here; the gate has its own tests
            if (configure) {
                configure(h);
            }
        });
        stepSeconds(1);
    }
    // Replaces the hub's list with this one game and starts the fetch. The fields are filled first
    // because FetchImages can finish its work within the call: a video already in the cache gets
    // its player source before any frame is stepped.
    void promote(CrossPromoAdType placement, bool consistent, CrossPromoGame game = promotedGame()) {
        hub().fetchedGameCrossPromoAdType = placement;
        hub().local_isConsistent = consistent;
        hub().Games = std::vector<CrossPromoGame>{std::move(game)};
        hub().FetchImages(placement, consistent);
    }
    // Looks below the hub's object and finds the canvas even while it is switched off, which the
    // tests rely on. The result is dereferenced unchecked, so the hub must have been started
    // first.
    engine::SceneObject& canvas() const { return *hub().object().findChild("QVCrossPromoBannerCanvas"); }
    engine::SceneObject& holder() const {
        return *hub().object().findPath("QVCrossPromoVideoCanvas/CrossPromoVideoHolder");
    }
    // Returns the pointer as found, so a wrong placement name gives null and the caller's
    // dereference fails.
    engine::SceneObject* slot(std::string_view name) const { return canvas().findChild(name); }
    // A screen that shows the promotion while it is enabled.
    engine::SceneObject& addPromotingScreen() {
        // The pointer is set inside the build callback and read after it, so the callback has to
        // have run by the time build returns. The screen is handed back switched off: the test
        // decides when it is enabled.
        engine::SceneObject* made = nullptr;
        scene->build([&](engine::Scene& s) {
            made = &s.createObject("ToppingsPanel");
            made->addComponent<QVCrossPromoPlacement>();
            made->setActive(false);
        });
        return *made;
    }

    // Ends in a slash because the tests append the rest directly, as in kBase +
    // "ADN/PromoImages/banner.png".
    const std::string kBase = "http://127.0.0.1:8765/GSrvrsControl/";
};

// --- banner ----------------------------------------------------------------------------------

TEST_F(CrossPromoTest, TheBannerIsPlacedFourSecondsOfGameTimeAfterItsDownload) {
    start();
    promote(CrossPromoAdType::BannerRight, false);
    ASSERT_EQ(fakeHttp.requests().size(), 1u);
    EXPECT_EQ(fakeHttp.requests()[0].url, kBase + "ADN/PromoImages/banner.png");
    EXPECT_EQ(fakeHttp.requests()[0].maxBytes, engine::kPictureMaxBytes);
    // These three seconds come before the answer and must not count towards the four. If the wait
    // ran from the request, the banner would be up long before the check below.
    stepSeconds(3);  // the download takes its time
    // The answer is only queued here; the hub takes it in and decodes the picture in the frame
    // stepped next.
    answerNext(fixtureBytes("rgba_2x2.png"));
    step();
    ASSERT_TRUE(hub().crossPromoImage);
    EXPECT_EQ(hub().crossPromoImage->width, 2);
    EXPECT_EQ(hub().Games->front().Image, hub().crossPromoImage);

    scene->setTimeScale(0);
    stepSeconds(10);  // frozen game time does not count
    scene->setTimeScale(1);
    // At 60 frames a second, four seconds are 240 frames. This steps 239 of them, so the banner
    // must still be off, and the single step that follows is the 240th.
    stepSeconds(4 - 1.0 / 60);
    EXPECT_FALSE(slot("BannerRight")->activeSelf());
    step();
    ASSERT_TRUE(slot("BannerRight")->activeSelf());
    EXPECT_EQ(slot("BannerRight")->getComponent<engine::RawImage>()->texture, hub().crossPromoImage);
    EXPECT_FALSE(slot("BannerBottom")->activeSelf()) << "the other placements are not touched";
    EXPECT_FALSE(canvas().activeSelf()) << "not consistent: hidden until a screen shows it";
}

TEST_F(CrossPromoTest, AnInconsistentBannerIsSeenOnlyWhileAPromotingScreenIsEnabled) {
    start();
    engine::SceneObject& screen = addPromotingScreen();
    promote(CrossPromoAdType::BannerRight, false);
    answerNext(fixtureBytes("rgba_2x2.png"));
    // Five seconds outlast the four-second wait, so the canvas is off because of the promotion's
    // inconsistency and not because the banner is still to come.
    stepSeconds(5);
    EXPECT_FALSE(canvas().activeSelf());
    screen.setActive(true);
    // No frame is stepped after setActive: the screen switches the canvas within the call, both on
    // and off.
    EXPECT_TRUE(canvas().activeSelf());
    EXPECT_TRUE(log.contains("setting banner canvas on"));
    screen.setActive(false);
    EXPECT_FALSE(canvas().activeSelf());
}

TEST_F(CrossPromoTest, AConsistentBannerLeavesTheCanvasAsItIsAndIsNeverHidden) {
    start();
    promote(CrossPromoAdType::BannerTop, true);
    answerNext(fixtureBytes("rgba_2x2.png"));
    stepSeconds(5);
    // The canvas was already on after start-up, and placing a consistent banner does not switch it
    // off as an inconsistent one does. HideCrossPromo then has no effect on it either.
    EXPECT_TRUE(canvas().activeSelf());
    EXPECT_TRUE(slot("BannerTop")->activeSelf());
    hub().HideCrossPromo();
    EXPECT_TRUE(canvas().activeSelf());
}

TEST_F(CrossPromoTest, WithoutAPromotionShowAndHideStillActOnTheBannerCanvas) {
    start();
    // No game has been set and no fetch has run, so neither call may depend on the list of games.
    hub().HideCrossPromo();
    EXPECT_FALSE(canvas().activeSelf());
    hub().ShowCrossPromo();
    EXPECT_TRUE(canvas().activeSelf());
}

TEST_F(CrossPromoTest, AMissingBannerCanvasIsLookedForEveryTwoSeconds) {
    start();
    // Both steps are needed to make the canvas missing: the hub's own reference is dropped, and
    // the object is switched off because the search by name finds active objects only.
    hub().bannerCanvas = nullptr;
    canvas().setActive(false);  // nothing active by that name for now
    promote(CrossPromoAdType::BannerCenter, true);
    answerNext(fixtureBytes("rgba_2x2.png"));
    // Ten seconds cover the four of the placement wait and three further searches two seconds
    // apart, all without a result.
    stepSeconds(4 + 2 * 3);
    EXPECT_FALSE(slot("BannerCenter")->activeSelf());
    canvas().setActive(true);
    // Searches are two seconds apart, so a window of two seconds holds one whatever the phase of
    // the timer.
    stepSeconds(2);
    EXPECT_EQ(hub().bannerCanvas.get(), &canvas());
    EXPECT_TRUE(slot("BannerCenter")->activeSelf());
}

// --- video -----------------------------------------------------------------------------------

TEST_F(CrossPromoTest, AConsistentVideoIsCachedShownAtOnceAndStaysInView) {
    start();
    promote(CrossPromoAdType::Video, true);
    ASSERT_EQ(fakeHttp.requests().size(), 1u);
    EXPECT_EQ(fakeHttp.requests()[0].url, kBase + "ADN/PromoVideos/promo.mp4");
    EXPECT_EQ(fakeHttp.requests()[0].maxBytes, engine::kVideoMaxBytes);
    // The bytes need not be a playable video: they are written to the cache as they arrive, and
    // the test only checks which file the player was given.
    answerNext("video bytes");
    step();
    EXPECT_EQ(files.readAllBytes("promo.mp4"), "video bytes");
    // One frame after the answer is enough. The four-second wait applies to banners, not to
    // videos.
    EXPECT_TRUE(holder().activeSelf());
    const engine::VideoPlayer& player = *hub().crossPromoVideoPlayer;
    EXPECT_EQ(player.source, files.pathOf("promo.mp4").string());
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(holder().findChild("Text_Label_Name")->getComponent<engine::Label>()->text(),
              "Moonmuffin Picnic");
    hub().HideCrossPromo();
    EXPECT_TRUE(holder().activeSelf());
}

TEST_F(CrossPromoTest, ACachedVideoIsNeverFetchedAgainEvenWhenTheServerHasANewOne) {
    // Written before the hub starts, as if left by an earlier run. The cache is looked up by file
    // name alone, so a new video under the same name would not be noticed; the server has to use
    // another name.
    ASSERT_TRUE(files.writeAllBytes("promo.mp4", "the old video"));
    start();
    promote(CrossPromoAdType::Video, false);
    EXPECT_TRUE(fakeHttp.requests().empty());
    // No frame was stepped since promote, so a cached video is handed to the player within the
    // FetchImages call itself.
    EXPECT_EQ(hub().crossPromoVideoPlayer->source, files.pathOf("promo.mp4").string());
    EXPECT_FALSE(holder().activeSelf()) << "not consistent: shown by the screens";
    hub().ShowCrossPromo();
    EXPECT_TRUE(holder().activeSelf());
    hub().HideCrossPromo();
    EXPECT_FALSE(holder().activeSelf());
    EXPECT_EQ(files.readAllBytes("promo.mp4"), "the old video");
}

TEST_F(CrossPromoTest, AFailedDownloadIsNeitherCachedNorShown) {
    // One failure of each kind: an error status that comes with a body, a broken connection, and a
    // body over the limit although the status is 200. The last shows that looking at the status
    // alone would not be enough.
    const engine::HttpResponse failures[] = {engine::transferResponse(404, "not here"),
                                             engine::failedResponse("connection reset"),
                                             engine::oversizedResponse(engine::kVideoMaxBytes, 200)};
    for (const engine::HttpResponse& failure : failures) {
        // Each round gets a new hub and an empty fake client, so completeNext answers this round's
        // request. Stored files outlive a restart, so a body cached by mistake would also be found
        // in the rounds after it.
        restart();
        fakeHttp = engine::testing::FakeHttpClient();
        start();
        promote(CrossPromoAdType::Video, true);
        fakeHttp.completeNext(failure);
        step();
        EXPECT_FALSE(files.exists("promo.mp4")) << failure.error;
        EXPECT_FALSE(holder().activeSelf());
        EXPECT_TRUE(hub().crossPromoVideoPlayer->source.empty());
    }
    // Continues on the hub of the last round. This download succeeds but its bytes do not decode,
    // and after six seconds, two more than the placement wait, the banner must still be off.
    promote(CrossPromoAdType::BannerBottom, false);
    answerNext("this is no picture");
    stepSeconds(6);
    EXPECT_FALSE(hub().crossPromoImage);
    EXPECT_FALSE(slot("BannerBottom")->activeSelf());
}

// The head of a PNG that says it is `width` x `height`: enough to be refused from.
std::string pngHeadOfSize(std::uint32_t width, std::uint32_t height) {
    // The length is given because the text contains zero bytes and would otherwise end at the
    // first one. The 29 bytes are 8 of signature, 8 of chunk length and name, 4 of width, 4 of
    // height and 5 more.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\0\0\0\0\0\x08\x06\0\0\0", 29);
    // Writes both sizes with the highest byte first, the width from offset 16 and the height from
    // offset 20. For a width of 1441, which is 0x05A1, the four bytes become 00 00 05 A1.
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<size_t>(16 + i)] = static_cast<char>((width >> (24 - 8 * i)) & 0xFF);
        bytes[static_cast<size_t>(20 + i)] = static_cast<char>((height >> (24 - 8 * i)) & 0xFF);
    }
    return bytes;
}

// More than twice the design screen (720 x 1280) one way is refused from the header, however
// few pixels the picture has: 2048 x 2048 in 7 KB, and long thin ones that would be squeezed.
TEST_F(CrossPromoTest, APictureLargerThanItIsDrawnIsRefusedBeforeDecoding) {
    // The limits are 2 x 720 = 1440 wide and 2 x 1280 = 2560 high. The last two cases are one
    // pixel over on one side and tiny on the other, so each limit is tested on its own and at its
    // edge.
    const struct {
        std::string bytes;
        // Has to match the wording of the log message exactly, as it is pasted into the expected
        // text below.
        const char* size;
    } cases[] = {
        {fixtureBytes("grey_2048x2048.png"), "2048 x 2048"},
        {pngHeadOfSize(20000, 100), "20000 x 100"},
        {pngHeadOfSize(100, 20000), "100 x 20000"},
        {pngHeadOfSize(1441, 10), "1441 x 10"},
        {pngHeadOfSize(10, 2561), "10 x 2561"},
    };
    for (const auto& c : cases) {
        restart();
        fakeHttp = engine::testing::FakeHttpClient();
        start();
        promote(CrossPromoAdType::BannerBottom, true);
        answerNext(c.bytes);
        stepSeconds(6);
        EXPECT_FALSE(hub().crossPromoImage) << c.size;
        EXPECT_FALSE(slot("BannerBottom")->activeSelf()) << c.size;
        EXPECT_TRUE(
            log.contains(std::string("QVUtilities: the promotion picture \"banner.png\" does not decode: a "
                                     "picture of ") +
                         c.size + " pixels is refused (at most 1440 x 2560)"))
            << c.size;
    }
}

TEST_F(CrossPromoTest, OnlyPlainFileNamesFromTheServerAreFetchedAndTheyAreEncodedInTheAddress) {
    // Covers a climb out of the directory, a subdirectory, the parent itself, an empty name, a
    // control character, and a drive letter with a backslash.
    const std::string unsafe[] = {"../prefs.sqlite3", "videos/promo.mp4", "..", "",
                                  "promo\n.mp4",      "C:\\promo.mp4"};
    start();
    for (const std::string& name : unsafe) {
        CrossPromoGame game = promotedGame();
        // Both fields get the name because each placement reads its own: the video takes videoName
        // and the banner ImageURL. That makes twelve attempts for the six names, none of which may
        // reach the client.
        game.videoName = name;
        game.ImageURL = name;
        promote(CrossPromoAdType::Video, true, game);
        promote(CrossPromoAdType::BannerTop, true, game);
    }
    EXPECT_TRUE(fakeHttp.requests().empty());
    EXPECT_TRUE(log.contains("QVUtilities: refused the promotion file name \"../prefs.sqlite3\""));
    // The server's text is quoted with its control bytes escaped: it cannot forge a line.
    EXPECT_TRUE(log.contains("QVUtilities: refused the promotion file name \"promo\\x0A.mp4\""));
    EXPECT_TRUE(log.contains("QVUtilities: refused the promotion file name \"C:\\\\promo.mp4\""));
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.text.find('\n'), std::string::npos) << entry.text;
    }

    CrossPromoGame game = promotedGame();
    // A blank and a plus sign are allowed in a name. They become %20 and %2B in the address, while
    // the cached file keeps the name as the server gave it.
    game.videoName = "promo clip+1.mp4";
    promote(CrossPromoAdType::Video, true, game);
    ASSERT_EQ(fakeHttp.requests().size(), 1u);
    EXPECT_EQ(fakeHttp.requests()[0].url, kBase + "ADN/PromoVideos/promo%20clip%2B1.mp4");
    answerNext("clip");
    step();
    EXPECT_EQ(files.readAllBytes("promo clip+1.mp4"), "clip");
}

// --- taps and objects ------------------------------------------------------------------------

TEST_F(CrossPromoTest, CustomVideoObjectsAreHiddenAtCreationAndShownWithTheVideo) {
    engine::SceneObject* custom = nullptr;
    // The object is registered from inside startHub, so the hub already knows it when it starts
    // and can hide it. Its label sits one level down, in Frame, so the name must be filled in
    // below the top level too.
    start([&](QVUtilities& h) {
        custom = &h.scene().createObject("MenuVideo");
        engine::SceneObject& frame = h.scene().createObject("Frame", custom);
        h.scene().createObject("Text_Label_Name", &frame).addComponent<engine::Label>();
        h.customVideoCrossPromoObjects.emplace_back(custom);
    });
    EXPECT_FALSE(custom->activeSelf());
    promote(CrossPromoAdType::Video, false);
    answerNext("video");
    step();
    EXPECT_TRUE(custom->activeSelf()) << "shown whether or not the promotion is consistent";
    EXPECT_EQ(custom->findPath("Frame/Text_Label_Name")->getComponent<engine::Label>()->text(),
              "Moonmuffin Picnic");
    EXPECT_TRUE(hub().crossPromoVideoPlayer->isPlaying());
}

TEST_F(CrossPromoTest, ATapOpensThePromotedGamesStorePage) {
    struct Case {
        QVUtilities::AndroidTarget target;
        std::string bundle;
        Calls opened;
    };
    // The third bundle holds characters that would add a parameter to the address or break it
    // apart, so no address is expected for it.
    const Case cases[] = {
        {QVUtilities::AndroidTarget::GooglePlay,
         "com.glimmerkeep.moonmuffin",
         {"market://details?id=com.glimmerkeep.moonmuffin"}},
        {QVUtilities::AndroidTarget::Amazon,
         "com.glimmerkeep.moonmuffin",
         {"amzn://apps/android?p=com.glimmerkeep.moonmuffin"}},
        {QVUtilities::AndroidTarget::GooglePlay, "com.x&q=1 --help", {}},
    };
    for (const Case& c : cases) {
        restart();
        start();
        hub().androidTarget = c.target;
        CrossPromoGame game = promotedGame();
        game.Bundle = c.bundle;
        hub().Games = std::vector<CrossPromoGame>{game};
        // No fetch ran here that would have placed the banner, so the slot is switched on by hand
        // for the tap to land on.
        slot("BannerBottom")->setActive(true);
        // The opener keeps the addresses of earlier rounds, so only those added after this point
        // are compared with the case.
        const auto before = static_cast<long>(urlOpener.opened().size());
        tap("QVCrossPromoBannerCanvas/BannerBottom");
        EXPECT_EQ(Calls(urlOpener.opened().begin() + before, urlOpener.opened().end()), c.opened) << c.bundle;
    }
}

TEST_F(CrossPromoTest, ATapWhileNothingIsPromotedOpensNothing) {
    start();
    // Two different states are tapped: first the list has no value at all, as no configuration was
    // read, and then it has a value but holds no game.
    hub().ItemClicked();
    hub().Games = std::vector<CrossPromoGame>{};
    hub().ItemClicked();
    EXPECT_TRUE(urlOpener.opened().empty());
}

TEST_F(CrossPromoTest, ALaterBannerCanvasGivesWay) {
    start();
    engine::SceneObject* later = nullptr;
    scene->build([&](engine::Scene& s) {
        later = &s.createObject("QVCrossPromoBannerCanvas");
        later->addComponent<QVCrossPromoBannerCanvasScript>();
    });
    // The destruction is requested but no frame is stepped after it, so the pointer can still be
    // read here.
    EXPECT_TRUE(later->isDestroyRequested());
    EXPECT_FALSE(canvas().isDestroyRequested());
}

}  // namespace
}  // namespace tiffinora
