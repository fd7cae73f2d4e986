// Sections, in order (each begins with a "// --- name ---" line):
//   fixture      recorders of the SDK's reports and the decider's questions
//   mediation    interstitials, rewarded videos, retries, consent and banner
//   vendor       placements, failed shows, results
//   the decider  owns the screen until it finishes

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/sandbox_ad_services.h"
#include "platform/os/console_log.h"

namespace engine {
namespace {

using Kind = SandboxLoadBehaviour::Kind;
using Events = std::vector<std::string>;

// Every event of the mediation SDK, by name, in the order they arrive.

// --- fixture ---------------------------------------------------------------------------------

class MediationRecorder {
  public:
    // Subscribes one handler to each event and stores only its name, dropping error details. The
    // handlers keep `this`, so the recorder has to stay alive and in place for as long as the SDK
    // can raise events.
    explicit MediationRecorder(MediationSdkEvents& e) {
        on(e.interstitialAdReady, "interstitialReady");
        e.interstitialAdLoadFailed.subscribe([this](const AdError&) { add("interstitialLoadFailed"); });
        on(e.interstitialAdShowSucceeded, "interstitialShowSucceeded");
        e.interstitialAdShowFailed.subscribe([this](const AdError&) { add("interstitialShowFailed"); });
        on(e.interstitialAdClicked, "interstitialClicked");
        on(e.interstitialAdOpened, "interstitialOpened");
        on(e.interstitialAdClosed, "interstitialClosed");
        on(e.rewardedVideoAdOpened, "rewardedOpened");
        on(e.rewardedVideoAdClosed, "rewardedClosed");
        e.rewardedVideoAvailabilityChanged.subscribe(
            [this](bool available) { add(available ? "rewardedAvailable" : "rewardedUnavailable"); });
        on(e.rewardedVideoAdStarted, "rewardedStarted");
        on(e.rewardedVideoAdEnded, "rewardedEnded");
        // The placement becomes part of the name, for example "rewarded:DefaultRewardedVideo", so
        // a list comparison checks it as well.
        e.rewardedVideoAdRewarded.subscribe(
            [this](const std::string& placement) { add("rewarded:" + placement); });
        e.rewardedVideoAdShowFailed.subscribe([this](const AdError&) { add("rewardedShowFailed"); });
    }
    // Hands over the events and leaves the list empty, so each check sees only what arrived since
    // the last one. Tests also call it just to discard the events of their preparation.
    Events take() { return std::exchange(events_, {}); }

  private:
    // For the events whose argument does not matter. The name is captured by copy because the
    // handler outlives this call.
    void on(Event<MediationSdk>& event, std::string name) {
        event.subscribe([this, name] { add(name); });
    }
    void add(std::string name) { events_.push_back(std::move(name)); }
    Events events_;
};

// Stands in for a user who answers when the test says so: show() keeps the callback and never
// calls it, and the ad stays open until the test invokes `done`.
class RecordingDecider final : public AdOutcomeDecider {
  public:
    void show(const AdShowing& ad, std::function<void(AdOutcome)> done) override {
        // Joined with single spaces, as in "IronSource rewarded video DefaultRewardedVideo".
        shown.push_back(ad.network + " " + ad.format + " " + ad.placement);
        seconds = ad.seconds;
        // The parameter hides the member of the same name, hence `this->`.
        this->done = std::move(done);
    }
    bool isShowing() const override { return static_cast<bool>(done); }
    std::vector<std::string> shown;
    double seconds = 0;
    std::function<void(AdOutcome)> done;
};

class SandboxAdServicesTest : public ::testing::Test {
  protected:
    // Replaces any earlier services with fresh ones, so a test can call it once per case.
    // Recorders must subscribe after it, because the events they listened to before belong to the
    // SDK that was just destroyed.
    void make(SandboxAdSettings settings) { services.emplace(settings, log); }
    // Whole frames of 1/60 s, as the main loop would tick.
    void run(double seconds) {
        // The added half rounds to the nearest frame: 1.9 seconds give 114.5, cut to 114 frames.
        // Without it, a product a hair below a whole number would lose a frame and miss an event
        // due on the last one.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            services->tick(1.0 / 60.0);
        }
    }
    SandboxMediationSdk& sdk() { return services->mediation(); }
    SandboxVendorAdService& vendor() { return services->vendor(); }

    // Declared before the services that are given it, so it is destroyed after them.
    ConsoleLog log;
    // Empty until make() is called; sdk(), vendor() and run() all need it filled.
    std::optional<SandboxAdServices> services;
};

// --- mediation -------------------------------------------------------------------------------

TEST_F(SandboxAdServicesTest, InterstitialLoadsAfterItsDelayAndIgnoresASecondRequestMeanwhile) {
    SandboxAdSettings settings;
    settings.ironSourceInterstitial = {Kind::Ready, 1.5};
    // Rewarded videos load without being asked for, so they are silenced here to keep the event
    // list to interstitials.
    settings.ironSourceRewarded = {Kind::Never, 0};
    make(settings);
    MediationRecorder events(sdk().events());
    sdk().init("key");
    sdk().loadInterstitial();
    run(1.0);
    // Asked again 1.0 s into a 1.5 s load. Nothing has come at 1.4 s and a single ready event has
    // come by 1.6 s; had this call restarted the load, it would not be due before 2.5 s.
    sdk().loadInterstitial();
    run(0.4);
    EXPECT_EQ(events.take(), Events{});
    run(0.2);
    EXPECT_EQ(events.take(), Events{"interstitialReady"});
    EXPECT_TRUE(sdk().interstitialReady());
}

TEST_F(SandboxAdServicesTest, InterstitialFailOrNeverAsConfigured) {
    SandboxAdSettings settings;
    settings.ironSourceInterstitial = {Kind::Fail, 2};
    settings.ironSourceRewarded = {Kind::Never, 0};
    make(settings);
    MediationRecorder events(sdk().events());
    sdk().init("key");
    sdk().loadInterstitial();
    run(2.0);
    EXPECT_EQ(events.take(), Events{"interstitialLoadFailed"});
    sdk().loadInterstitial();  // a new attempt after a failure goes out again
    run(2.0);
    EXPECT_EQ(events.take(), Events{"interstitialLoadFailed"});

    settings.ironSourceInterstitial = {Kind::Never, 0};
    make(settings);
    // The new SDK has its own events, so it needs its own recorder.
    MediationRecorder quiet(sdk().events());
    sdk().init("key");
    sdk().loadInterstitial();
    run(60);
    EXPECT_EQ(quiet.take(), Events{});
}

TEST_F(SandboxAdServicesTest, ShownInterstitialClosesAfterTheAdSecondsAndNeedsANewLoad) {
    SandboxAdSettings settings;
    settings.adSeconds = 2;
    make(settings);
    MediationRecorder events(sdk().events());
    sdk().init("key");
    sdk().loadInterstitial();
    run(1.0);
    // Discards what loading reported, the rewarded video's announcement included.
    events.take();
    sdk().showInterstitial();
    EXPECT_EQ(events.take(), Events{}) << "nothing is reported inside the call";
    run(1.0 / 60.0);
    EXPECT_EQ(events.take(), (Events{"interstitialOpened", "interstitialShowSucceeded"}));
    EXPECT_TRUE(sdk().adOnScreen());
    // The ad opened in the single tick above. 1.9 s later it is still up, and the next 0.1 s
    // completes its two seconds.
    run(1.9);
    EXPECT_EQ(events.take(), Events{});
    run(0.1);
    EXPECT_EQ(events.take(), Events{"interstitialClosed"});
    // The show used up the loaded ad and no new one was requested, so this one fails, again
    // reported at the next tick.
    sdk().showInterstitial();
    run(1.0 / 60.0);
    EXPECT_EQ(events.take(), Events{"interstitialShowFailed"});
}

TEST_F(SandboxAdServicesTest, RewardedVideoIsAnnouncedWithoutARequestAndAgainAfterEachShow) {
    SandboxAdSettings settings;
    settings.ironSourceRewarded = {Kind::Ready, 1};
    make(settings);
    MediationRecorder events(sdk().events());
    // init() alone starts the rewarded load; no load call follows.
    sdk().init("key");
    run(1.0);
    EXPECT_EQ(events.take(), Events{"rewardedAvailable"});
    sdk().showRewardedVideo();
    run(2.0);
    EXPECT_EQ(events.take(), (Events{"rewardedOpened", "rewardedStarted", "rewardedEnded",
                                     "rewarded:DefaultRewardedVideo", "rewardedClosed"}));
    // The shown video is spent. The next load starts by itself and takes its configured second
    // again before it is announced.
    EXPECT_FALSE(sdk().rewardedVideoAvailable());
    run(1.0);
    EXPECT_EQ(events.take(), Events{"rewardedAvailable"});
}

TEST_F(SandboxAdServicesTest, TheConfiguredUserDecidesHowARewardedVideoEnds) {
    struct Case {
        SandboxUser user;
        Events afterShow;
    };
    const Case cases[] = {
        {SandboxUser::Skip, {"rewardedOpened", "rewardedStarted", "rewardedClosed"}},
        {SandboxUser::Close, {"rewardedOpened", "rewardedStarted", "rewardedClosed"}},
        // Never shown, but the SDK loads the next video all the same, as it does after a show.
        {SandboxUser::Fail, {"rewardedShowFailed", "rewardedAvailable"}},
    };
    // Skip and Close leave out both the end and the reward, so a reward is given only for a
    // completed video. The failed show is over early enough for the next load to finish within the
    // same two seconds, which is why only that case lists a new announcement.
    for (const Case& c : cases) {
        SandboxAdSettings settings;
        settings.user = c.user;
        make(settings);
        MediationRecorder events(sdk().events());
        sdk().init("key");
        run(1.0);
        events.take();
        sdk().showRewardedVideo();
        run(2.0);
        EXPECT_EQ(events.take(), c.afterShow) << sandboxUserName(c.user);
    }
}

TEST_F(SandboxAdServicesTest, RewardedFailureIsAnnouncedAsUnavailable) {
    SandboxAdSettings settings;
    settings.ironSourceRewarded = {Kind::Fail, 0.5};
    make(settings);
    MediationRecorder events(sdk().events());
    sdk().init("key");
    run(0.5);
    // A failed rewarded load has no event of its own, unlike an interstitial's; it arrives as an
    // availability change to false.
    EXPECT_EQ(events.take(), Events{"rewardedUnavailable"});
    sdk().showRewardedVideo();
    run(0.1);
    EXPECT_EQ(events.take(), Events{"rewardedShowFailed"});
}

TEST_F(SandboxAdServicesTest, AFailedRewardedLoadIsTriedAgainAfterADoublingWaitUpToItsCap) {
    SandboxAdSettings settings;
    settings.ironSourceRewarded = {Kind::Fail, 1};
    settings.retrySeconds = 2;
    settings.maxRetrySeconds = 5;
    make(settings);
    std::vector<int> failedAtFrame;
    int frame = 0;
    // Notes the index of the tick in which each failure arrives, so the waits can be checked to
    // the frame.
    sdk().events().rewardedVideoAvailabilityChanged.subscribe([&](bool available) {
        EXPECT_FALSE(available);
        failedAtFrame.push_back(frame);
    });
    sdk().init("key");
    // 22 seconds take in the fifth failure, at 21, and stop before a sixth, due at 27 after
    // another wait of 5 and a load of 1.
    for (; frame < 22 * 60; ++frame) {
        services->tick(1.0 / 60.0);
    }
    // Each load takes its second; between them the waits run 2, 4, then 5, 5 (the cap).
    const std::vector<int> seconds = {1, 4, 9, 15, 21};
    std::vector<int> expected;
    for (const int s : seconds) {
        // Ticks count from 0, so a load that ends with the 60th tick is noted at index 59, and the
        // failure at 4 s at index 239.
        expected.push_back(s * 60 - 1);
    }
    EXPECT_EQ(failedAtFrame, expected);
}

TEST_F(SandboxAdServicesTest, ConsentAndBannerAreRecordedAndPauseStopsTheClock) {
    make({});
    MediationRecorder events(sdk().events());
    // Given before init(), because consentAtInit() reports the answer that held when init() ran.
    sdk().setConsent(false);
    sdk().init("app-key");
    EXPECT_EQ(sdk().consentAtInit(), false);
    EXPECT_EQ(sdk().appKey(), "app-key");
    sdk().loadBanner(kSmartBannerSize, BannerPosition::Top);
    EXPECT_TRUE(sdk().bannerShown());
    EXPECT_EQ(sdk().bannerPosition(), BannerPosition::Top);
    sdk().destroyBanner();
    EXPECT_FALSE(sdk().bannerShown());

    sdk().onApplicationPause(true);
    // Ticks still arrive during the pause, but loading makes no progress: five seconds pass
    // without the announcement that one second brings after resuming.
    run(5);
    EXPECT_EQ(events.take(), Events{});
    sdk().onApplicationPause(false);
    run(1);
    EXPECT_EQ(events.take(), Events{"rewardedAvailable"});
}

// Every request carries the child-directed mark given last, and a consent told again after the
// start is said on the console, so a changed answer can be seen reaching each SDK.
TEST_F(SandboxAdServicesTest, RequestsAreMarkedChildDirectedAndALaterConsentIsSaid) {
    log.setCapture(true);
    make({});
    // Set before init(), which sends the rewarded request itself; that is why "rewarded video"
    // comes first in the list below.
    sdk().setChildDirected(true);
    sdk().setConsent(false);
    sdk().init("app-key");
    sdk().loadInterstitial();
    sdk().loadBanner(kSmartBannerSize, BannerPosition::Bottom);
    EXPECT_EQ(sdk().requests(), (std::vector<std::pair<std::string, bool>>{
                                    {"rewarded video", true}, {"interstitial", true}, {"banner", true}}));
    EXPECT_TRUE(log.contains("sandbox ads: IronSource interstitial requested (child-directed)"));
    sdk().setConsent(true);
    EXPECT_TRUE(log.contains("sandbox ads: mediation SDK told consent given"));

    vendor().setMetaData("privacy", "childDirected", "true");
    vendor().initialize("1234", true);
    // Without this, an empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(vendor().requests().empty());
    for (const auto& [placement, childDirected] : vendor().requests()) {
        EXPECT_TRUE(childDirected) << placement;
    }
    vendor().setMetaData("gdpr", "consent", "false");
    EXPECT_TRUE(log.contains("sandbox ads: vendor ad service told gdpr.consent = false"));
}

// --- vendor ----------------------------------------------------------------------------------

TEST_F(SandboxAdServicesTest, VendorPlacementsBecomeReadyAfterInitializeAndReloadAfterAShow) {
    SandboxAdSettings settings;
    settings.ombrixAdsRewarded = {Kind::Ready, 1};
    // Keeps the "video" placement from loading, so the check below shows that each placement
    // becomes ready on its own.
    settings.ombrixAdsInterstitial = {Kind::Never, 0};
    make(settings);
    vendor().setMetaData("gdpr", "consent", "true");
    EXPECT_FALSE(vendor().isReady("rewardedVideo"));
    vendor().initialize("1234", true);
    EXPECT_EQ(vendor().metaDataAtInit("gdpr", "consent"), "true");
    EXPECT_TRUE(vendor().testMode());
    run(0.9);
    EXPECT_FALSE(vendor().isReady("rewardedVideo"));
    run(0.1);
    EXPECT_TRUE(vendor().isReady("rewardedVideo"));
    EXPECT_FALSE(vendor().isReady("video"));
    EXPECT_FALSE(vendor().isReady("noSuchPlacement"));

    std::vector<ShowResult> results;
    vendor().show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    // Showing takes the placement out of the ready state at once, while the result waits until the
    // two seconds of the ad have run.
    EXPECT_FALSE(vendor().isReady("rewardedVideo"));
    run(1.9);
    EXPECT_TRUE(results.empty());
    run(0.1);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    run(1.0);
    EXPECT_TRUE(vendor().isReady("rewardedVideo"));
}

TEST_F(SandboxAdServicesTest, VendorShowOfAnUnreadyPlacementFailsAtTheNextTick) {
    make({});
    vendor().initialize("1234", false);
    std::vector<ShowResult> results;
    // No tick has run since initialize(), so the placement is not loaded yet. The failure still
    // comes through the callback at the next tick and not inside this call.
    vendor().show("video", [&](ShowResult r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());
    run(1.0 / 60.0);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
}

TEST_F(SandboxAdServicesTest, VendorResultFollowsTheConfiguredUser) {
    // Skip and Close end in the same ShowResult, so a caller cannot tell the two apart.
    const std::pair<SandboxUser, ShowResult> cases[] = {{SandboxUser::Complete, ShowResult::Finished},
                                                        {SandboxUser::Skip, ShowResult::Skipped},
                                                        {SandboxUser::Close, ShowResult::Skipped},
                                                        {SandboxUser::Fail, ShowResult::Failed}};
    for (const auto& [user, expected] : cases) {
        SandboxAdSettings settings;
        settings.user = user;
        make(settings);
        vendor().initialize("1234", false);
        run(1.0);
        std::vector<ShowResult> results;
        vendor().show("video", [&](ShowResult r) { results.push_back(r); });
        run(2.0);
        EXPECT_EQ(results, std::vector<ShowResult>{expected}) << sandboxUserName(user);
    }
}

// --- the decider -----------------------------------------------------------------------------

TEST_F(SandboxAdServicesTest, ADeciderOwnsTheScreenUntilItFinishesOnce) {
    make({});
    RecordingDecider decider;
    // Set after make(), since it belongs to the services made there. From here on the decider, not
    // the configured user or the ad's length, ends a show.
    services->setOutcomeDecider(&decider);
    MediationRecorder events(sdk().events());
    sdk().init("key");
    run(1.0);
    events.take();
    sdk().showRewardedVideo();
    // Far longer than the two seconds of the ad, so a timer still running would have closed it.
    run(30);  // the user takes their time
    EXPECT_EQ(decider.shown, std::vector<std::string>{"IronSource rewarded video DefaultRewardedVideo"});
    EXPECT_DOUBLE_EQ(decider.seconds, 2.0);
    EXPECT_EQ(events.take(), (Events{"rewardedOpened", "rewardedStarted"}));
    EXPECT_TRUE(sdk().adOnScreen());
    decider.done(AdOutcome::Completed);
    // Had this answer counted, the list below would lack the end and the reward, or hold a second
    // close. Neither answer reports anything inside the call; the events follow at the next tick.
    decider.done(AdOutcome::Skipped);  // a second answer is dropped
    EXPECT_EQ(events.take(), Events{});
    run(1.0 / 60.0);
    EXPECT_EQ(events.take(), (Events{"rewardedEnded", "rewarded:DefaultRewardedVideo", "rewardedClosed"}));
    EXPECT_FALSE(sdk().adOnScreen());
}

}  // namespace
}  // namespace engine
