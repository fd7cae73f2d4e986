/*
 * Checks an adapter that learns by polling whether a placement is ready, so time is the main input
 * here. Game time moves only when a test steps frames, which lets the tests name the exact poll at
 * which something happens. The vendor double is told which placements are ready, records the calls
 * it receives and ends a show with a chosen result. What the adapter finds then shows in its
 * flags, in the hub's queues, in the log and in the game's journal.
 */
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "tests/support/ad_network_reports.h"
#include "tests/support/hub_fixture.h"

namespace tiffinora {
namespace {

using Calls = std::vector<std::string>;
using testing::CallbackRecorder;
constexpr int kFramesPerPoll = 6;  // 0.1 s at 60 frames a second

// The adapter on a running hub without configuration; the test initialises it, which starts
// the poll, and says which placements the service has ready.
class OmbrixAdapterTest : public testing::HubFixture {
  protected:
    void start() {
        storeConsent(1);
        startHub([](QVUtilities& h) { h.gameBundle.clear(); });
        step();
        hub().interstitialImplementsPrioritized = QVUtilities::AdNetworkList{&ombrixAds()};
        hub().videoAdImplementsPrioritized = QVUtilities::AdNetworkList{&ombrixAds()};
        ombrixAds().InitializeAdNetwork();
        // Drops the calls made by the initialisation, so that each test compares only what it
        // caused itself.
        vendor.calls.clear();
    }
    // Counts whole poll periods from the last one. Right after start(), polls(41) is 246 frames,
    // or 4.1 s of game time.
    void polls(int count) { step(count * kFramesPerPoll); }
};

TEST_F(OmbrixAdapterTest, ConsentReachesTheServiceAsMetadataBeforeItIsInitialised) {
    for (const auto& [stored, consent] : {std::pair{1, "true"}, std::pair{0, "false"}}) {
        // The steps of start() are written out here because start() stores its own consent and
        // clears the very calls that this test compares.
        restart();
        vendor.calls.clear();
        storeConsent(stored);
        startHub([](QVUtilities& h) { h.gameBundle.clear(); });
        ombrixAds().ANDROIDID = "4173025";
        ombrixAds().TEST_MODE = true;
        ombrixAds().InitializeAdNetwork();
        EXPECT_EQ(vendor.calls,
                  (Calls{std::string("metaData gdpr consent ") + consent, "initialize 4173025 test"}));
    }
}

TEST_F(OmbrixAdapterTest, AReadyPlacementIsReportedAtTheNextPoll) {
    start();
    vendor.ready = {"rewardedVideo"};
    ombrixAds().RequestVideoAd();
    // Five frames are one short of a poll, so the queue is still empty although the placement is
    // ready; the sixth frame polls.
    step(kFramesPerPoll - 1);
    EXPECT_TRUE(hub().videoAdQueue.empty());
    step();
    ASSERT_EQ(hub().videoAdQueue.size(), 1u);
    EXPECT_TRUE(logged("Ombrix Video Loaded"));
    // Success closes the request, whereas a time-out leaves it open.
    EXPECT_FALSE(ombrixAds().videoRequested);
    EXPECT_TRUE(ombrixAds().videoLoaded);
}

// Each poll adds a tenth of a second to timeOut in single precision. Forty additions end just
// below 4, so the forty-first poll is the first to reach the limit. Another number type or another
// way of summing could move the time-out by one poll. Both kinds of ad share the one timeOut, so
// they fail at the same poll.
TEST_F(OmbrixAdapterTest, AnUnreadyPlacementTimesOutAtThe41stPollAndEvery41PollsAfter) {
    start();
    ombrixAds().RequestVideoAd();
    ombrixAds().RequestInterstitial();
    polls(40);
    EXPECT_EQ(loggedCount("Ombrix Video Failed Timed Out"), 0u)
        << "forty tenths in single precision stay below 4";
    polls(1);
    EXPECT_EQ(loggedCount("Ombrix Video Failed Timed Out"), 1u);
    EXPECT_EQ(loggedCount("Ombrix Interstitial Failed Timed Out"), 1u);
    EXPECT_TRUE(ombrixAds().videoRequested) << "the request stays open";
    EXPECT_TRUE(ombrixAds().interstitialRequested);
    // The reset to exactly 0 keeps the periods equal: the next time-out comes at poll 82.
    EXPECT_EQ(ombrixAds().timeOut, 0.0f);
    polls(40);
    EXPECT_EQ(loggedCount("Ombrix Video Failed Timed Out"), 1u);
    polls(1);
    EXPECT_EQ(loggedCount("Ombrix Video Failed Timed Out"), 2u);
    EXPECT_EQ(loggedCount("Ombrix Interstitial Failed Timed Out"), 2u);
}

TEST_F(OmbrixAdapterTest, FrozenGameTimeHoldsThePollAndTheTimeOut) {
    start();
    ombrixAds().RequestVideoAd();
    polls(10);
    const int queries = vendor.readyQueries;
    // Ten polls have brought timeOut to 1.0. The 600 frames that follow would pass the limit of 4
    // twice over if frozen time counted.
    scene->setTimeScale(0);
    polls(100);
    EXPECT_EQ(vendor.readyQueries, queries);
    EXPECT_FLOAT_EQ(ombrixAds().timeOut, 1.0f);
    EXPECT_EQ(loggedCount("Ombrix Video Failed Timed Out"), 0u);
}

// Each request made while an interstitial is loaded earns another report, so the hub's queue ends
// up holding the same network twice. A caller that wants one entry has to look at
// interstitialLoaded before it asks.
TEST_F(OmbrixAdapterTest, ARequestWhileLoadedOpensTheRequestAgainAndReportsTheSuccessAgain) {
    start();
    vendor.ready = {"video"};
    ombrixAds().RequestInterstitial();
    polls(1);
    ombrixAds().RequestInterstitial();
    EXPECT_TRUE(ombrixAds().interstitialRequested);
    EXPECT_TRUE(ombrixAds().interstitialLoaded) << "a request leaves loaded as it is";
    polls(1);
    EXPECT_EQ(hub().interstitialQueue.size(), 2u);
    EXPECT_EQ(loggedCount("Ombrix Interstitial Loaded"), 2u);
}

// ShowForcedVideoAd() only marks the request as forced. The poll that finds the placement ready
// then shows the video at once, where an ordinary request would have been reported to the hub as
// loaded. The completion does go through the hub, which runs the game's action and asks for the
// next video.
TEST_F(OmbrixAdapterTest, AForcedVideoIsShownByThePollAndOnlyItsCompletionReachesTheHub) {
    start();
    CallbackRecorder& game = addRecorder("game");
    // Set directly because hub().ShowVideoAd(), which normally takes the action, plays no part in
    // a forced show.
    hub().rewardedVideoCompleteAction = game.action("RewardUser");
    ombrixAds().ShowForcedVideoAd();
    EXPECT_TRUE(ombrixAds().videoForced && ombrixAds().videoRequested);
    vendor.ready = {"rewardedVideo"};
    polls(1);
    EXPECT_TRUE(logged("Ombrix Video Forced Show"));
    EXPECT_EQ(vendor.calls, Calls{"show rewardedVideo with result"});
    EXPECT_TRUE(hub().videoAdQueue.empty()) << "the hub hears nothing of the load";
    vendor.finishShow(engine::ShowResult::Finished);
    EXPECT_EQ(journal, Calls{"game.RewardUser"});
    EXPECT_TRUE(logged("Ombrix Ads Video Completed"));
    EXPECT_FALSE(ombrixAds().videoForced || ombrixAds().videoLoaded);
    EXPECT_TRUE(ombrixAds().videoRequested) << "the hub asks its top network for the next video";
}

TEST_F(OmbrixAdapterTest, AForcedVideoThatIsSkippedStaysLoadedAndForced) {
    start();
    vendor.ready = {"rewardedVideo"};
    ombrixAds().ShowForcedVideoAd();
    polls(1);
    vendor.finishShow(engine::ShowResult::Skipped);
    // A finished show clears these two flags, as the test above checks; a skipped one leaves both
    // set.
    EXPECT_TRUE(ombrixAds().videoLoaded);
    EXPECT_TRUE(ombrixAds().videoForced);
    EXPECT_FALSE(logged("Ombrix Ads Video Completed"));
}

TEST_F(OmbrixAdapterTest, AForcedRequestWhileAVideoIsRequestedOrLoadedDoesNothing) {
    start();
    ombrixAds().RequestVideoAd();
    ombrixAds().ShowForcedVideoAd();
    EXPECT_FALSE(ombrixAds().videoForced);
    vendor.ready = {"rewardedVideo"};
    // The poll turns the open request into a loaded video, so the second forced call meets the
    // other condition that stops it.
    polls(1);
    ombrixAds().ShowForcedVideoAd();
    EXPECT_FALSE(ombrixAds().videoForced);
    EXPECT_FALSE(logged("OmbrixAds Video Forced"));
}

// The show passes no result callback, so the adapter has no later moment at which to report the
// end. It reports the completion within the show itself, and the game's action runs before
// hub().ShowInterstitialAd() returns.
TEST_F(OmbrixAdapterTest, AnInterstitialIsOverForTheHubTheMomentItIsShown) {
    start();
    CallbackRecorder& game = addRecorder("game");
    vendor.ready = {"video"};
    ombrixAds().RequestInterstitial();
    polls(1);
    hub().ShowInterstitialAd(false, game.action("InterstitialOver"));
    EXPECT_EQ(vendor.calls, Calls{"show video"}) << "no result callback";
    EXPECT_EQ(journal, Calls{"game.InterstitialOver"});
    EXPECT_TRUE(hub().interstitialQueue.empty());
}

TEST_F(OmbrixAdapterTest, OnlyAFinishedVideoEarnsTheReward) {
    const std::pair<engine::ShowResult, Calls> cases[] = {{engine::ShowResult::Finished, {"game.RewardUser"}},
                                                          {engine::ShowResult::Skipped, {}},
                                                          {engine::ShowResult::Failed, {}}};
    for (const auto& [result, expected] : cases) {
        // A fresh hub for each result, so that flags and queue entries of the case before cannot
        // decide this one.
        restart();
        journal.clear();
        start();
        CallbackRecorder& game = addRecorder("game");
        vendor.ready = {"rewardedVideo"};
        ombrixAds().RequestVideoAd();
        polls(1);
        hub().ShowVideoAd(game.action("RewardUser"));
        // Through the hub the flag falls at the show, before a result is known. A forced show
        // keeps it until the video finishes.
        EXPECT_FALSE(ombrixAds().videoLoaded);
        EXPECT_EQ(vendor.calls, Calls{"show rewardedVideo with result"});
        vendor.finishShow(result);
        EXPECT_EQ(journal, expected);
    }
}

TEST_F(OmbrixAdapterTest, WhatThePollAndTheShowsSeeBecomesOneReportEach) {
    start();
    Calls reports;
    testing::recordReports(ombrixAds(), reports);
    vendor.ready = {"rewardedVideo", "video"};
    ombrixAds().RequestInterstitial();
    ombrixAds().RequestVideoAd();
    polls(1);
    EXPECT_EQ(reports, (Calls{"VideoAdLoaded", "InterstitialLoaded"})) << "the video is polled first";

    reports.clear();
    // With nothing ready, the same two requests run through one whole time-out period of 41 polls
    // and give one failure each.
    vendor.ready.clear();
    ombrixAds().RequestInterstitial();
    ombrixAds().RequestVideoAd();
    polls(41);
    EXPECT_EQ(reports, (Calls{"VideoAdFailed", "InterstitialFailed"}));

    reports.clear();
    // Called on the adapter itself, so no queue entry is needed; the requests above had only
    // failed.
    ombrixAds().ShowInterstitialAd();
    EXPECT_EQ(reports, (Calls{"InterstitialShown", "InterstitialCompleted"})) << "over the moment it shows";
    ombrixAds().ShowVideoAd();
    vendor.finishShow(engine::ShowResult::Finished);
    ombrixAds().ShowVideoAd();
    vendor.finishShow(engine::ShowResult::Skipped);
    // The list was not cleared after the interstitial, so its two reports come first.
    EXPECT_EQ(reports, (Calls{"InterstitialShown", "InterstitialCompleted", "VideoAdShown",
                              "VideoAdCompleted", "VideoAdShown", "VideoAdNotCompleted"}));
}

}  // namespace
}  // namespace tiffinora
