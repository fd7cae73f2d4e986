/*
 * Checks the adapter between the hub and the ironSource SDK from both ends. The tests either fire
 * SDK events by hand and look at the adapter's flags, the hub's queues and the log, or call the
 * hub and the adapter and compare the calls that the SDK recorded. A test that lets the hub choose
 * a network fills the priority lists itself after start(), because no configuration does it.
 * Callbacks of the game land in the journal, so an empty journal means that nothing has been
 * completed yet.
 */
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "scenes/hub_scene.h"
#include "tests/support/ad_network_reports.h"
#include "tests/support/hub_fixture.h"

namespace tiffinora {
namespace {

using Calls = std::vector<std::string>;
using testing::CallbackRecorder;

// The adapter on a running hub that fetches no configuration (no game bundle), so the test
// drives the SDK's events itself.
class IronSourceAdapterTest : public testing::HubFixture {
  protected:
    void start() {
        storeConsent(1);
        startHub([](QVUtilities& h) { h.gameBundle.clear(); });
        step();
    }
    // The priority lists as the configuration would leave them, without starting anything.
    void defaultPriorities() {
        // List order is the hub's order of preference. With the tested adapter in front, a request
        // that the hub makes after a show comes back to it.
        hub().interstitialImplementsPrioritized = QVUtilities::AdNetworkList{&ironSource(), &ombrixAds()};
        hub().videoAdImplementsPrioritized = QVUtilities::AdNetworkList{&ironSource(), &ombrixAds()};
    }
};

TEST_F(IronSourceAdapterTest, InitialiseHandsTheStoredConsentToTheSdkBeforeStartingIt) {
    // The value 2 is neither yes nor no. It is passed on as a refusal, because only an exact 1
    // counts as consent.
    const std::pair<int, const char*> cases[] = {
        {1, "setConsent true"}, {0, "setConsent false"}, {2, "setConsent false"}};
    for (const auto& [stored, consentCall] : cases) {
        restart();
        // Cleared before start(), so the exact comparison below also shows that starting the hub
        // calls nothing on the SDK by itself.
        sdk.calls.clear();
        start();
        // Stored after start(), which writes 1 itself; the value under test has to be the last one
        // written before InitializeAdNetwork() reads it.
        storeConsent(stored);
        ironSource().appKeyAndroid = "android-key";
        ironSource().InitializeAdNetwork();
        EXPECT_EQ(sdk.calls, (Calls{consentCall, "init android-key", "validateIntegration"})) << stored;
        EXPECT_EQ(ironSource().appKey, "android-key");
    }
}

TEST_F(IronSourceAdapterTest, HandlersAreSubscribedOnceAndGoWithTheirComponent) {
    start();
    // The count covers the whole SDK, so 14 stands for one adapter; 28 would mean that its
    // handlers were attached twice.
    EXPECT_EQ(sdk.subscriberCount(), 14u);
    ironSource().setEnabled(false);
    ironSource().setEnabled(true);
    EXPECT_EQ(sdk.subscriberCount(), 14u) << "re-enabling must not subscribe again";

    // A scene that brings its own hub: the duplicate destroys itself at the end of the frame.
    scene->build([](engine::Scene& s) { buildHub(s, networks()); });
    step();
    // The duplicate's adapter may not leave handlers behind: the 14 that remain belong to the
    // first hub, which is still the instance.
    EXPECT_EQ(sdk.subscriberCount(), 14u);
    EXPECT_EQ(QVUtilities::Instance().get(), &hub());

    // The adapter sits on the hub's object. If its handlers outlived that object, the next SDK
    // event would call into a destroyed component.
    scene->destroy(hub().object());
    step();
    EXPECT_EQ(sdk.subscriberCount(), 0u);
    sdk.interstitialReady();  // reaches nothing
}

TEST_F(IronSourceAdapterTest, ADisabledAdapterNeverSubscribes) {
    storeConsent(1);
    startHub([](QVUtilities& h) {
        h.gameBundle.clear();
        // Switched off in the set-up callback, so the adapter is already disabled when the hub
        // starts.
        h.object().getComponent<QVIronSourceImplementation>()->setEnabled(false);
    });
    EXPECT_EQ(sdk.subscriberCount(), 0u);
}

// The queue does not look for duplicates: two announcements of the same adapter give two entries
// and two log lines. The adapter need not have asked either, since videoLoaded turns true while
// videoRequested stays false.
TEST_F(IronSourceAdapterTest, AVideoAnnouncedUnaskedIsQueuedAndEachAnnouncementQueuesAgain) {
    start();
    defaultPriorities();
    sdk.rewardedAvailability(true);
    EXPECT_FALSE(ironSource().videoRequested);
    EXPECT_TRUE(ironSource().videoLoaded);
    sdk.rewardedAvailability(true);
    ASSERT_EQ(hub().videoAdQueue.size(), 2u);
    EXPECT_EQ(hub().videoAdQueue[0].get(), &ironSource());
    EXPECT_EQ(loggedCount("IronSource Video Loaded"), 2u);
}

TEST_F(IronSourceAdapterTest, AVideoWithdrawnWhileQueuedStaysQueuedAndTheShowStillGoesToTheSdk) {
    start();
    defaultPriorities();
    sdk.rewardedAvailability(true);
    sdk.rewardedAvailability(false);
    EXPECT_TRUE(logged("IronSource Video Failed"));
    EXPECT_FALSE(ironSource().videoRequested);
    EXPECT_FALSE(ironSource().videoLoaded);
    // The withdrawal clears the flags but takes nothing out of the queue, so an entry there does
    // not prove that videoLoaded is still true.
    ASSERT_EQ(hub().videoAdQueue.size(), 1u);
    sdk.calls.clear();
    hub().ShowVideoAd({});
    EXPECT_EQ(sdk.calls, Calls{"showRewardedVideo"});
}

TEST_F(IronSourceAdapterTest, BannerIsRequestedOnlyWhileAdsAreOn) {
    start();
    // The preference is read at each request, so changing it takes effect without a new start.
    prefs->setInt("showAds", 0);
    ironSource().RequestBanner();
    EXPECT_EQ(sdk.calls, Calls{});
    prefs->setInt("showAds", 1);
    ironSource().bannerPosition = engine::BannerPosition::Top;
    ironSource().RequestBanner();
    ironSource().DestroyBanner();
    EXPECT_EQ(sdk.calls, (Calls{"loadBanner SMART top", "destroyBanner"}));
}

// interstitialRequested works as the lock: while it is set a further request does not reach the
// SDK, and the failure event clears it.
TEST_F(IronSourceAdapterTest, ASecondInterstitialRequestWaitsForTheAnswerAndAFailureOpensTheWayAgain) {
    start();
    ironSource().RequestInterstitial();
    ironSource().RequestInterstitial();
    EXPECT_EQ(sdk.calls, Calls{"loadInterstitial"});
    EXPECT_TRUE(ironSource().interstitialRequested);
    sdk.interstitialLoadFailed();
    EXPECT_TRUE(logged("IronSource Interstitial Failed"));
    EXPECT_FALSE(ironSource().interstitialRequested);
    ironSource().RequestInterstitial();
    EXPECT_EQ(sdk.calls, (Calls{"loadInterstitial", "loadInterstitial"}));
    // Three requests were made but two are logged; the one that was held back leaves no log line.
    EXPECT_EQ(loggedCount("IronSource Interstitial Requested"), 2u);
}

TEST_F(IronSourceAdapterTest, ShowClearsTheFlagsAtOnceAndTheClosedEventEndsTheInterstitial) {
    start();
    // The vendor's network on top, so that the hub asks it, not this adapter, again.
    hub().interstitialImplementsPrioritized = QVUtilities::AdNetworkList{&ombrixAds(), &ironSource()};
    CallbackRecorder& game = addRecorder("game");
    ironSource().RequestInterstitial();
    sdk.interstitialReady();
    EXPECT_TRUE(ironSource().interstitialLoaded);
    ASSERT_EQ(hub().interstitialQueue.size(), 1u);

    hub().ShowInterstitialAd(false, game.action("InterstitialOver"));
    EXPECT_FALSE(ironSource().interstitialRequested || ironSource().interstitialLoaded)
        << "cleared at the show";
    EXPECT_TRUE(hub().interstitialQueue.empty());
    EXPECT_EQ(journal, Calls{}) << "the interstitial is not over yet";
    sdk.interstitialClosed();
    EXPECT_EQ(journal, Calls{"game.InterstitialOver"});

    // Set by hand, so that the second closed event has a flag to clear.
    ironSource().interstitialLoaded = true;
    sdk.interstitialClosed();  // clears whatever the flags say, and completes again
    EXPECT_FALSE(ironSource().interstitialRequested || ironSource().interstitialLoaded);
    // A second closed event completes again and adds a second entry, unlike the reward, which is
    // given once however often its event comes.
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(IronSourceAdapterTest, TheRewardReachesTheGameOnceAndLeavesTheFlagsAlone) {
    start();
    defaultPriorities();
    CallbackRecorder& game = addRecorder("game");
    sdk.rewardedAvailability(true);
    hub().ShowVideoAd(game.action("RewardUser"));
    // Sets videoRequested, so that the last check can tell whether the reward event touched it.
    ironSource().RequestVideoAd();  // the hub may have asked again meanwhile
    sdk.rewarded();
    sdk.rewarded();
    EXPECT_EQ(journal, Calls{"game.RewardUser"});
    EXPECT_TRUE(ironSource().videoRequested);
}

TEST_F(IronSourceAdapterTest, ApplicationPauseIsPassedToTheSdk) {
    start();
    scene->applicationPause(true);
    scene->applicationPause(false);
    EXPECT_EQ(sdk.calls, (Calls{"pause true", "pause false"}));
}

TEST_F(IronSourceAdapterTest, EachSdkEventThatConcernsTheHubBecomesOneReport) {
    start();
    Calls reports;
    testing::recordReports(ironSource(), reports);
    sdk.interstitialReady();
    sdk.interstitialLoadFailed();
    sdk.interstitialShown();
    sdk.interstitialClosed();
    sdk.rewardedAvailability(true);
    sdk.rewardedAvailability(false);
    ironSource().ShowVideoAd();
    sdk.rewardedOpened();
    sdk.rewarded();
    sdk.rewardedClosed();  // after the reward: nothing more to say
    // This show gets no opened event, and the expected list has no second VideoAdShown: that
    // report comes from the event, not from ShowVideoAd(). A close with no reward before it is
    // what makes the video count as not completed.
    ironSource().ShowVideoAd();
    sdk.rewardedClosed();
    // Ten events give nine reports; the silent one is the close that follows a reward.
    EXPECT_EQ(reports, (Calls{"InterstitialLoaded", "InterstitialFailed", "InterstitialShown",
                              "InterstitialCompleted", "VideoAdLoaded", "VideoAdFailed", "VideoAdShown",
                              "VideoAdCompleted", "VideoAdNotCompleted"}));
}

}  // namespace
}  // namespace tiffinora
