// The hub against the development server on a loopback port of its own: real HTTP, the
// server's sample content or documents written for the test, and the sandbox ad services.
//
// Sections, in order (each begins with a "// --- name ---" line):
//   fixture                        configuration documents, the server on a port of its own
//   start-up and configuration     consent, fallback, stores, banner, broken documents
//   the ads themselves, from the sandbox services
//   videos left before the reward  each network, each way out

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/sandbox_ad_services.h"
#include "platform/net/curl_http_client.h"
#include "platform/scene/scene.h"
#include "tests/support/dev_server_process.h"
#include "tests/support/hub_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/settling_http_client.h"

namespace tiffinora {
namespace {

// --- fixture ---------------------------------------------------------------------------------

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;
using testing::CallbackRecorder;
using testing::DevServerProcess;

// Joins the class names in order of priority, for example
// "QVIronSourceImplementation,QVOmbrixAdsImplementation". A list that was never set gives the same
// empty text as an empty one.
std::string names(const std::optional<QVUtilities::AdNetworkList>& list) {
    std::string joined;
    for (const auto& network : list.value_or(QVUtilities::AdNetworkList{})) {
        joined += (joined.empty() ? "" : ",") + std::string(network->className());
    }
    return joined;
}

// The game's configuration document with the given patterns and rate, no cross promotion.
std::string configuration(const std::string& interstitials, const std::string& videos,
                          const std::string& rate = "5") {
    // The arguments are inserted as written, without escaping or trimming, so a test can pass a
    // malformed pattern. showCrossPromo is 0 to keep promotion downloads out of the tests that are
    // about ads.
    return "<AdNetwork>\n  <bannerPriorityPattern>QVIronSource</bannerPriorityPattern>\n"
           "  <interstitialRateGameOver>" +
           rate +
           "</interstitialRateGameOver>\n"
           "  <interstitialPriorityPattern>" +
           interstitials +
           "</interstitialPriorityPattern>\n"
           "  <videoPriorityPattern>" +
           videos +
           "</videoPriorityPattern>\n"
           "  <showCrossPromo>0</showCrossPromo>\n</AdNetwork>\n";
}

// A test normally writes its document, calls serve, stores the consent if the pop-up is not its
// subject, and then calls begin. The order of the members matters: settling wraps curl and must be
// declared after it, and destruction runs the other way round.
class HubIntegrationTest : public testing::HubFixture {
  protected:
    // The hub's requests go through the settling client, which can wait for real answers between
    // frames. The sample content is copied so that a test can overwrite its configuration and
    // leave the shared sample untouched.
    HubIntegrationTest() : settling(curl) {
        http = &settling;
        fs::copy(DevServerProcess::sampleRoot(), contentRoot.path(), fs::copy_options::recursive);
    }
    // The scene goes first: its adapters unsubscribe from the sandbox's events.
    ~HubIntegrationTest() override { scene.reset(); }

    // Replaces the game's configuration document in the test's content root.
    void writeConfiguration(const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed by the end of the statement
        // and the server can read it whole.
        std::ofstream(contentRoot.path() / "config/com.glimmerkeep.tiffinora.xml", std::ios::trunc) << text;
    }
    void serve(const fs::path& root) { server.emplace(root); }
    // A run of the game against the server, with the sandbox ad services ticked each frame.
    void begin(std::vector<std::string> overrides = {}, const std::string& baseUrl = "") {
        // With no baseUrl given, the server's own address is used, so serve must have been called
        // first; otherwise an empty optional is dereferenced.
        overrides.push_back("hub.baseUrl=" + (baseUrl.empty() ? server->baseUrl() : baseUrl));
        useSettings(overrides);
        // The sandbox is made on the first begin of a test and kept for later ones, so
        // "ads.sandbox" overrides passed to a second begin do not reach it. The settings must be
        // in place before this point because it is built from them.
        if (!sandbox) {
            sandbox.emplace(engine::SandboxAdSettings::fromSettings(*settings, log), log);
        }
        // Set before the hub starts, so that it finds these ad services, and the sandbox's clock
        // advances with the frames from the first one on.
        adServices = sandbox->services();
        onFrame = [this](double seconds) { sandbox->tick(seconds); };
        restart();
        startHub();
        step();
    }
    // Lets the server answer everything asked so far, then steps one frame to take it in.
    void settleAndStep() {
        // A failed ASSERT returns from this helper only. The calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(settling.settle()) << "the server did not answer in time";
        step();
    }
    // Steps until the networks have started (at most `seconds`), taking the server's answers.
    void runUntilStarted(double seconds = 8) {
        // The server's answers are awaited before each frame, so its real speed uses up no game
        // time. The default of 480 frames reaches past the six-second fallback, so tests that care
        // which of the two started the networks check the log.
        for (int frame = 0; frame < seconds * 60 && !hub().ADNETWORKSTARTED; ++frame) {
            settleAndStep();
        }
        ASSERT_TRUE(hub().ADNETWORKSTARTED);
    }
    // Reads what arrived at the server, not what the client meant to send, so the tests can check
    // the parameters as transmitted.
    std::vector<std::string> configurationRequests() {
        std::vector<std::string> posts;
        for (const std::string& line : server->requestLines()) {
            if (line.starts_with("POST /GSrvrsControl/ADN/Seladn.php")) {
                posts.push_back(line);
            }
        }
        return posts;
    }

    engine::TemporaryDirectory contentRoot;
    // Before the client, so that the client has closed its connections when the server stops.
    std::optional<DevServerProcess> server;
    engine::CurlHttpClient curl;
    testing::SettlingHttpClient settling;
    std::optional<engine::SandboxAdServices> sandbox;
};

// --- start-up and configuration --------------------------------------------------------------

TEST_F(HubIntegrationTest, TheConsentGateHoldsEverythingUntilTheAnswerThenTheFetchStartsTheNetworks) {
    serve(DevServerProcess::sampleRoot());
    begin();
    ASSERT_TRUE(scene->findByPathSuffix("QVConsentPopUpPortrait/Button_Accept"));
    // Ten seconds are longer than the six-second fallback. Since game time stays at 0 while the
    // pop-up is open, neither the request nor the fallback can start.
    stepSeconds(10);
    EXPECT_TRUE(settling.requests.empty()) << "no request before the answer";
    EXPECT_EQ(scene->time().time, 0);

    tap("QVConsentPopUpPortrait/Button_Accept");
    EXPECT_EQ(prefs->getInt("USERCONSENT", -1), 1);
    EXPECT_EQ(scene->time().timeScale, 1);
    settleAndStep();
    EXPECT_TRUE(logged("ADNETWORK INITIALIZED FROM SUCCESSFUL FETCH"));
    const Calls posts = configurationRequests();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0].find(R"(bundle="com.glimmerkeep.tiffinora" platform="Android" domain="Glimmerkeep")"),
              std::string::npos)
        << posts[0];
    // A consent that was never passed on counts as false and fails here. Both networks must have
    // it by the time they are initialised, which is why the recorded values at init are checked
    // and not the current ones.
    EXPECT_TRUE(sandbox->mediation().consentAtInit().value_or(false));
    EXPECT_EQ(sandbox->vendor().metaDataAtInit("gdpr", "consent"), "true");
    // Runs past the moment when the fallback would fire. As the fetch has already started the
    // networks, it must not start them a second time.
    stepSeconds(6);
    EXPECT_FALSE(logged("ADNETWORK INITIALIZED FROM TIME EXPIRATION"));
}

TEST_F(HubIntegrationTest, WithTheServerDownTheFallbackStartsTheDefaultOrderAfterSixSeconds) {
    // Nothing listens on this port, so the connection is refused quickly and the test need not
    // wait for a timeout. The address is passed to begin because no server was started.
    const std::string closed =
        "http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/GSrvrsControl/";
    begin({}, closed);
    tap("QVConsentPopUpPortrait/Button_Accept");
    settleAndStep();
    // The failed request is logged with its text, but it does not start the networks; that is left
    // to the fallback.
    EXPECT_TRUE(logged("Xml Text = "));
    EXPECT_FALSE(hub().ADNETWORKSTARTED);
    // The frame stepped by settleAndStep counts too: with these 359 frames it makes 360, which is
    // six seconds.
    stepSeconds(6 - 1.0 / 60);
    EXPECT_TRUE(logged("ADNETWORK INITIALIZED FROM TIME EXPIRATION"));
    EXPECT_EQ(names(hub().interstitialImplementsPrioritized),
              "QVIronSourceImplementation,QVOmbrixAdsImplementation");
    EXPECT_EQ(names(hub().videoAdImplementsPrioritized),
              "QVIronSourceImplementation,QVOmbrixAdsImplementation");
}

TEST_F(HubIntegrationTest, AnAmazonBuildSaysSoAndItsVideoIsCachedOnceAndNeverFetchedAgain) {
    serve(DevServerProcess::sampleRoot());
    storeConsent(1);
    begin({"hub.androidTarget=Amazon"});
    runUntilStarted();
    EXPECT_EQ(hub().platform, "Amazon");
    EXPECT_NE(configurationRequests().at(0).find(R"(platform="Amazon")"), std::string::npos);
    // The reverse of the default order, so this shows that the Amazon document was applied and not
    // the fallback.
    EXPECT_EQ(names(hub().interstitialImplementsPrioritized),
              "QVOmbrixAdsImplementation,QVIronSourceImplementation");
    // The video is requested only once the configuration has been read, so it takes a second round
    // of answers.
    settleAndStep();  // the video download
    ASSERT_TRUE(files.exists("moonmuffin_promo.mp4"));
    const auto cached = files.readAllBytes("moonmuffin_promo.mp4");
    std::ifstream original(DevServerProcess::sampleRoot() / "PromoVideos/moonmuffin_promo.mp4",
                           std::ios::binary);
    EXPECT_EQ(cached, std::string(std::istreambuf_iterator<char>(original), {}));
    EXPECT_TRUE(hub().crossPromoVideoHolder->activeSelf()) << "consistent: shown as soon as it is ready";
    // Counts at the client, so a repeated request would be seen even if the cached file came out
    // the same.
    EXPECT_EQ(std::count_if(settling.requests.begin(), settling.requests.end(),
                            [](const std::string& r) { return r.find("PromoVideos") != std::string::npos; }),
              1);

    // Cleared so that the list below holds the second run alone. The stored consent and the cached
    // file stay, as they would on a device, and a single request is expected: the configuration.
    settling.requests.clear();
    begin({"hub.androidTarget=Amazon"});  // the next run on the same device
    runUntilStarted();
    stepSeconds(1);
    EXPECT_EQ(settling.requests, Calls{"POST " + server->baseUrl() + "ADN/Seladn.php"});
    EXPECT_EQ(hub().crossPromoVideoPlayer->source, files.pathOf("moonmuffin_promo.mp4").string());
    EXPECT_TRUE(hub().crossPromoVideoHolder->activeSelf());
}

TEST_F(HubIntegrationTest, TheBannerIsPlacedFourSecondsOfGameTimeAfterItsDownload) {
    serve(DevServerProcess::sampleRoot());
    storeConsent(1);
    begin();
    runUntilStarted();
    // The first round of answers brought the configuration, and this one brings the picture. The
    // four seconds run from this frame.
    settleAndStep();  // the picture arrives and is decoded
    ASSERT_TRUE(hub().crossPromoImage);
    EXPECT_EQ(hub().crossPromoImage->width, 640);
    EXPECT_EQ(hub().crossPromoImage->height, 160);
    engine::SceneObject* slot = hub().bannerCanvas->findChild("BannerBottom");
    // 239 of the 240 frames that make four seconds; the next step is the one that places the
    // banner.
    stepSeconds(4 - 1.0 / 60);
    EXPECT_FALSE(slot->activeSelf());
    step();
    EXPECT_TRUE(slot->activeSelf());
    EXPECT_EQ(slot->getComponent<engine::RawImage>()->texture, hub().crossPromoImage);
    EXPECT_FALSE(hub().bannerCanvas->activeSelf()) << "the sample promotion is not consistent";
}

TEST_F(HubIntegrationTest, AnAnswerAfterTheFallbackLeavesTheDefaultOrderButStillPromotes) {
    serve(DevServerProcess::sampleRoot());
    storeConsent(1);
    // Must be set before begin, which already steps a frame in which the request can go out.
    settling.held = true;  // the server is slow
    begin({"hub.androidTarget=Amazon"});
    // One second more than the fallback needs, so the networks are already running in the default
    // order when the answer is let through.
    stepSeconds(7);
    ASSERT_TRUE(logged("ADNETWORK INITIALIZED FROM TIME EXPIRATION"));
    settleAndStep();
    EXPECT_TRUE(log.contains("QVINFO - \"Xml Text = <?xml"));
    // The late document is still read, and its rate replaces the old one. Its order, which puts
    // QVOmbrixAds first, is not taken over, because the networks have already started.
    EXPECT_EQ(hub().INTERSTITIALRATE, 3) << "the Amazon sample's rate";
    EXPECT_EQ(names(hub().interstitialImplementsPrioritized),
              "QVIronSourceImplementation,QVOmbrixAdsImplementation");
    EXPECT_FALSE(logged("ADNETWORK INITIALIZED FROM SUCCESSFUL FETCH"));
    // The promotion's request goes out only after the late document was read, so a second round is
    // needed for the video.
    settleAndStep();
    EXPECT_TRUE(files.exists("moonmuffin_promo.mp4")) << "the promotion still starts";
}

TEST_F(HubIntegrationTest, APatternWithABlankAfterTheCommaKeepsOnlyTheFirstNetwork) {
    // The pattern is split at the comma without trimming, so the second entry keeps its leading
    // blank and matches no network. It is dropped quietly, and the networks still start from the
    // fetch.
    writeConfiguration(configuration("QVIronSource, QVOmbrixAds", "QVOmbrixAds"));
    serve(contentRoot.path());
    storeConsent(1);
    begin();
    runUntilStarted();
    EXPECT_TRUE(logged("ADNETWORK INITIALIZED FROM SUCCESSFUL FETCH"));
    EXPECT_EQ(names(hub().interstitialImplementsPrioritized), "QVIronSourceImplementation");
    EXPECT_EQ(names(hub().videoAdImplementsPrioritized), "QVOmbrixAdsImplementation");
}

TEST_F(HubIntegrationTest, ADocumentThatBreaksOffKeepsWhatCameBeforeAndTheFallbackStartsTheNetworks) {
    writeConfiguration(
        "<AdNetwork><AdmobTestDevices>FROMSERVER</AdmobTestDevices>"
        "<interstitialRateGameOver>7</interstitialRateGameOver>"
        "<interstitialPriorityPattern>QVOmbrixAds</interstitialPriorityPattern>"
        "<showCrossPromo>1</showCrossPromo><crossPromoAdType>BannerTop</crossPromoAdType>"
        "<crossPromoGameName>X</crossPromoGameName><crossPromoGameBundle>com.x</crossPromoGameBundle>"
        "<crossPromoGameIOSID>1</crossPromoGameIOSID><isConsistent>yes</isConsistent></AdNetwork>");
    serve(contentRoot.path());
    storeConsent(1);
    begin();
    stepSeconds(1);
    settleAndStep();
    // Values are applied while the document is being read, so those before the break stay. The
    // promotion's name and bundle were read as well, but the list of games is still unset.
    EXPECT_EQ(hub().ADMOBTESTIDS, Calls{"FROMSERVER"});
    EXPECT_EQ(hub().INTERSTITIALRATE, 7);
    EXPECT_FALSE(hub().Games.has_value());
    EXPECT_FALSE(hub().ADNETWORKSTARTED);
    stepSeconds(6);
    EXPECT_TRUE(logged("ADNETWORK INITIALIZED FROM TIME EXPIRATION"));
    // The fallback fills in only what is missing. The interstitial order from the document is
    // kept, while the videos, which had no pattern in it, get the default order.
    EXPECT_EQ(names(hub().interstitialImplementsPrioritized), "QVOmbrixAdsImplementation")
        << "applied before the break";
    EXPECT_EQ(names(hub().videoAdImplementsPrioritized),
              "QVIronSourceImplementation,QVOmbrixAdsImplementation");
}

// --- the ads themselves, from the sandbox services ----------------------------------------

TEST_F(HubIntegrationTest, RateControlledInterstitialsAreTenTimesTheRateInSecondsApart) {
    // A rate of 1 means 10 x 1 = 10 seconds between rate-controlled interstitials, which keeps the
    // test short; the usual 5 of these documents would mean 50.
    writeConfiguration(configuration("QVIronSource", "QVIronSource", "1"));
    serve(contentRoot.path());
    storeConsent(1);
    begin();
    runUntilStarted();
    stepSeconds(2);  // ready:1
    ASSERT_EQ(hub().interstitialQueue.size(), 1u);
    const double shownBefore = hub().timeInterstitialShown;
    // The refusal below proves something only if fewer than ten seconds of game time have passed,
    // so this is made certain first.
    ASSERT_LT(scene->time().time, 10);
    hub().ShowInterstitialAd(true);
    EXPECT_TRUE(log.contains("ENOUGH TIME NOT PASSED"));
    // A refused call leaves the loaded ad in the queue for the next attempt.
    EXPECT_EQ(hub().interstitialQueue.size(), 1u);

    // Steps exactly as far as needed to bring the game clock to 10 seconds, however many frames
    // the start-up took.
    stepSeconds(10 - scene->time().time);
    hub().ShowInterstitialAd(true);
    EXPECT_TRUE(hub().interstitialQueue.empty());
    EXPECT_GT(hub().timeInterstitialShown, shownBefore);
    stepSeconds(0.1);
    EXPECT_TRUE(audio.globalPause()) << "paused while the ad is up";
    // With the 0.1 seconds before, this outlasts the sandbox ad, and closing it must lift the
    // pause.
    stepSeconds(2.1);
    EXPECT_FALSE(audio.globalPause()) << "the ad closed";

    stepSeconds(1);  // the next interstitial is ready, the clock has not moved on enough
    // The size is recorded instead of assumed, so the last check holds however many ads have been
    // loaded by then.
    const std::size_t queued = hub().interstitialQueue.size();
    ASSERT_GE(queued, 1u);
    // Without this, the refusal logged earlier in the test would satisfy the next check.
    log.clear();
    hub().ShowInterstitialAd(true);
    EXPECT_TRUE(log.contains("ENOUGH TIME NOT PASSED"));
    // The second wait is measured from the time the last ad was shown. If 4 seconds have passed
    // since then, for example, 6 more are stepped.
    stepSeconds(10 - (scene->time().time - hub().timeInterstitialShown));
    hub().ShowInterstitialAd(true);
    EXPECT_EQ(hub().interstitialQueue.size(), queued - 1);
}

TEST_F(HubIntegrationTest, AFailingTopNetworkCascadesAndTheQueueKeepsTheOrderOfReadiness) {
    writeConfiguration(configuration("QVIronSource,QVOmbrixAds", "QVIronSource"));
    serve(contentRoot.path());
    storeConsent(1);
    begin({"ads.sandbox.ironSource.interstitial=fail:1", "ads.sandbox.ombrixAds.interstitial=ready:0.5"});
    runUntilStarted();
    stepSeconds(1.5);
    const Calls texts = qvTexts();
    // The sequence tells the whole cascade: the first network fails, the second is asked and
    // loads, and the first is then asked again.
    const Calls expected = {"IronSource Interstitial Requested", "IronSource Interstitial Failed",
                            "OmbrixAds Interstitial Requested", "Ombrix Interstitial Loaded",
                            "IronSource Interstitial Requested"};
    // Picks out the expected texts in the order they were logged, repeats included, so other
    // messages in between do not matter but a missing, extra or misplaced one does.
    Calls seen;
    for (const std::string& text : texts) {
        if (std::find(expected.begin(), expected.end(), text) != expected.end()) {
            seen.push_back(text);
        }
    }
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(hub().interstitialQueue.size(), 1u);
    EXPECT_EQ(hub().interstitialQueue[0].get(), &ombrixAds());
    stepSeconds(1);  // IronSource fails again; the engine vendor's network is loaded, so nobody is asked
    EXPECT_EQ(loggedCount("OmbrixAds Interstitial Requested"), 1u);
}

TEST_F(HubIntegrationTest, TheVendorsNetworkTimesOutAtThe41stUnreadyPoll) {
    writeConfiguration(configuration("QVIronSource", "QVOmbrixAds"));
    serve(contentRoot.path());
    storeConsent(1);
    begin({"ads.sandbox.ombrixAds.rewarded=never"});
    runUntilStarted();  // the poll started in this frame, and the video was asked for
    // The poll runs every 6 frames, so its 41st round falls on frame 41 x 6 = 246, about 4.1
    // seconds in. This steps 245 frames, and the single step after it must log the timeout.
    step(41 * 6 - 1);
    EXPECT_FALSE(logged("Ombrix Video Failed Timed Out"));
    step();
    EXPECT_EQ(loggedCount("Ombrix Video Failed Timed Out"), 1u);
    // Another 246 frames give exactly one more timeout, so the count of polls starts again from
    // zero after each one.
    step(41 * 6);
    EXPECT_EQ(loggedCount("Ombrix Video Failed Timed Out"), 2u);
}

TEST_F(HubIntegrationTest, AWatchedRewardedVideoCallsTheGameBackExactlyOnce) {
    writeConfiguration(configuration("QVIronSource", "QVIronSource"));
    serve(contentRoot.path());
    storeConsent(1);
    // The ad's length is fixed at two seconds so that the checks at 1.9 and 2.1 seconds fall on
    // either side of its end.
    begin({"ads.sandbox.adSeconds=2"});
    runUntilStarted();
    stepSeconds(1.5);
    ASSERT_EQ(hub().videoAdQueue.size(), 1u);
    CallbackRecorder& panel = addRecorder("ToppingsPanel");
    // The recorder writes "ToppingsPanel.RewardUser" to the journal for each call, so comparing
    // the whole journal also shows how often the action ran.
    hub().ShowVideoAd(panel.action("RewardUser"));
    stepSeconds(1.9);
    EXPECT_EQ(journal, Calls{}) << "still watching";
    stepSeconds(0.2);
    EXPECT_EQ(journal, Calls{"ToppingsPanel.RewardUser"});
    stepSeconds(5);  // the next video becomes available; nothing calls back again
    EXPECT_EQ(journal, Calls{"ToppingsPanel.RewardUser"});
    EXPECT_EQ(hub().videoAdQueue.size(), 1u);
}

// --- videos left before the reward -----------------------------------------------------------

// A video left before its reward, on either network and whichever way: no reward, the
// game's not-completed action once, and the game's sound back.
struct UnwatchedVideo {
    // Used for both patterns of the document, so this network alone can supply the video, and also
    // as the first part of the test's name.
    const char* network;
    // Goes into the "ads.sandbox.user" setting, which makes the sandbox end the video in this way.
    const char* user;
};

class UnwatchedVideoTest : public HubIntegrationTest, public ::testing::WithParamInterface<UnwatchedVideo> {};

TEST_P(UnwatchedVideoTest, CallsTheNotCompletedActionOnceAndLiftsTheSoundPause) {
    writeConfiguration(configuration(GetParam().network, GetParam().network));
    serve(contentRoot.path());
    storeConsent(1);
    begin({std::string("ads.sandbox.user=") + GetParam().user});
    runUntilStarted();
    stepSeconds(1.5);
    ASSERT_EQ(hub().videoAdQueue.size(), 1u);
    CallbackRecorder& panel = addRecorder("ToppingsPanel");
    // All three actions are passed although one is expected, so a wrong or additional callback
    // would show up in the journal.
    hub().ShowVideoAd(panel.action("RewardUser"), panel.action("VideoNotAvailable"),
                      panel.action("VideoNotWatched"));
    // Long enough for the video to be left and for a late second callback to appear before the
    // journal is compared.
    stepSeconds(5);
    EXPECT_EQ(journal, Calls{"ToppingsPanel.VideoNotWatched"});
    EXPECT_FALSE(audio.globalPause()) << "the game is heard again";
}

INSTANTIATE_TEST_SUITE_P(HubIntegration, UnwatchedVideoTest,
                         ::testing::Values(UnwatchedVideo{"QVIronSource", "skip"},
                                           UnwatchedVideo{"QVIronSource", "close"},
                                           UnwatchedVideo{"QVIronSource", "fail"},
                                           UnwatchedVideo{"QVOmbrixAds", "skip"},
                                           UnwatchedVideo{"QVOmbrixAds", "fail"}),
                         [](const ::testing::TestParamInfo<UnwatchedVideo>& info) {
                             // Gives names such as QVIronSource_skip. They have to be unique and
                             // may hold only letters, digits and underscores, so a new parameter
                             // value must keep to these characters.
                             return std::string(info.param.network) + "_" + info.param.user;
                         });

TEST_F(HubIntegrationTest, AWatchedVideoCallsNoNotCompletedAction) {
    writeConfiguration(configuration("QVIronSource", "QVIronSource"));
    serve(contentRoot.path());
    storeConsent(1);
    // No "ads.sandbox.user" is set, so the sandbox's default applies and the video is watched to
    // its end.
    begin();
    runUntilStarted();
    stepSeconds(1.5);
    CallbackRecorder& panel = addRecorder("ToppingsPanel");
    // The same three actions as in the unwatched cases. Here the reward must be the one entry in
    // the journal, so closing a finished video may not count as leaving it early.
    hub().ShowVideoAd(panel.action("RewardUser"), panel.action("VideoNotAvailable"),
                      panel.action("VideoNotWatched"));
    stepSeconds(5);
    EXPECT_EQ(journal, Calls{"ToppingsPanel.RewardUser"});
}

}  // namespace
}  // namespace tiffinora
