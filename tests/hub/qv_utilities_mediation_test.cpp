// Sections, in order (each begins with a "// --- name ---" line):
//   fixture  a started hub with scripted networks
//   start of the networks
//   requests, the failure cascade and the queues
//   interstitials: pacing, gate, buttons
//   rewarded videos
//   audio, banner, ads off

#include <climits>
#include <string>
#include <vector>

#include "game/qv_game.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "tests/support/hub_fixture.h"
#include "tests/support/scripted_network.h"

namespace tiffinora {
namespace {

using Calls = std::vector<std::string>;
using testing::CallbackRecorder;
using testing::IdleNetwork;
using testing::NetworkA;
using testing::NetworkB;
using testing::NetworkC;
using testing::NetworkD;
using List = QVUtilities::AdNetworkList;

// --- fixture ---------------------------------------------------------------------------------

// A started hub without configuration, carrying scripted networks beside its two adapters.
class MediationTest : public testing::HubFixture {
  protected:
    // With the bundle cleared the hub neither requests a configuration nor falls back, so its
    // networks stay unstarted until a test calls StartAdNetwork. The flag is stored before the hub
    // starts, so the hub sees it from its first frame.
    void start(bool showAds = true) {
        storeConsent(1);
        prefs->setInt("showAds", showAds ? 1 : 0);
        startHub([this](QVUtilities& h) {
            h.gameBundle.clear();
            a = &h.object().addComponent<NetworkA>();
            b = &h.object().addComponent<NetworkB>();
            c = &h.object().addComponent<NetworkC>();
            d = &h.object().addComponent<NetworkD>();
            // All four networks write to one journal, so a test can compare the order of calls
            // across networks and not just within one.
            for (auto* journalOf : {&a->journal, &b->journal, &c->journal, &d->journal}) {
                *journalOf = &journal;
            }
        });
        stepSeconds(1.1);  // the start-up routine has run
    }
    // Sets the list directly, as a parsed pattern would. Before StartAdNetwork or one of these
    // setters the optional lists hold nothing.
    void interstitialPriorities(List list) { hub().interstitialImplementsPrioritized = std::move(list); }
    void videoPriorities(List list) { hub().videoAdImplementsPrioritized = std::move(list); }

    // These point to components of the hub's object, so the fixture does not delete them. They are
    // null until start() runs, and a later start() points them to the new hub's networks.
    NetworkA* a = nullptr;
    NetworkB* b = nullptr;
    NetworkC* c = nullptr;
    NetworkD* d = nullptr;
};

// --- start of the networks ---------------------------------------------------------------------

TEST_F(MediationTest, StartFillsTheDefaultsInitialisesEachNetworkOnceAndAsksTheTopOnes) {
    start();
    // The given text is logged last, after the defaults are filled in, the networks are
    // initialised and the top ones are asked.
    hub().StartAdNetwork("STARTED FOR THE TEST");
    EXPECT_EQ(qvTexts(), (Calls{"Default Interstitial Template Loaded", "Default Video Ad Template Loaded",
                                "Following AdNetworks Are Initializing:", "QVIronSourceImplementation",
                                "QVOmbrixAdsImplementation", "IronSource Interstitial Requested",
                                "Top Priority Int Requested in the start", "IronSource Video Requested",
                                "Top Priority Video Requested in the start", "STARTED FOR THE TEST"}));
    EXPECT_EQ(networkNames(*hub().interstitialImplementsPrioritized),
              (Calls{"QVIronSourceImplementation", "QVOmbrixAdsImplementation"}));
    EXPECT_EQ(networkNames(*hub().videoAdImplementsPrioritized),
              networkNames(*hub().interstitialImplementsPrioritized));
    EXPECT_EQ(hub().BANNERNETWORK.get(), &ironSource());
    EXPECT_EQ(hub().ADMOBTESTIDS, defaultTestDeviceIds());
    EXPECT_EQ(hub().ADMOBTESTIDS->size(), 7u);
    // Consent reaches both SDKs before their initialisation. Changing that order would initialise
    // a network without the player's choice.
    EXPECT_EQ(sdk.calls, (Calls{"setConsent true", "init ", "validateIntegration", "loadBanner SMART bottom",
                                "loadInterstitial"}));
    EXPECT_EQ(vendor.calls, (Calls{"metaData gdpr consent true", "initialize "}));
    EXPECT_TRUE(hub().ADNETWORKSTARTED);

    log.clear();
    hub().StartAdNetwork("AGAIN");
    EXPECT_EQ(qvTexts(), Calls{}) << "the networks start once per run";
}

TEST_F(MediationTest, StartInitialisesTheBannerNetworkFirstAndEveryOtherClassOnceInListOrder) {
    start();
    hub().BANNERNETWORK = b;
    // The banner network b goes first and is skipped when the lists name it again. The
    // interstitial list then adds a once, despite its two entries, and the video list adds c,
    // giving B, A, C.
    interstitialPriorities({a, b, a});
    videoPriorities({c, b, a});
    hub().StartAdNetwork("go");
    const Calls texts = qvTexts();
    const auto first = std::find(texts.begin(), texts.end(), "Following AdNetworks Are Initializing:");
    ASSERT_NE(first, texts.end());
    // The assertion above guarantees that the heading exists, so the three entries after it are
    // the networks in their order of initialisation.
    EXPECT_EQ(Calls(first + 1, first + 4), (Calls{"NetworkB", "NetworkA", "NetworkC"}));
}

TEST_F(MediationTest, WithAdsOffOnlyTheRewardedVideoIsAskedForAtTheStart) {
    start(/*showAds=*/false);
    hub().StartAdNetwork("go");
    // Compared with the start with ads on, the banner and interstitial loads are missing, while
    // consent and initialisation stay because rewarded videos still need them.
    EXPECT_EQ(sdk.calls, (Calls{"setConsent true", "init ", "validateIntegration"}));
    EXPECT_FALSE(logged("Top Priority Int Requested in the start"));
    EXPECT_TRUE(logged("IronSource Video Requested"));
    EXPECT_TRUE(logged("Top Priority Video Requested in the start"));
}

// --- requests, the failure cascade and the queues ------------------------------------------

TEST_F(MediationTest, AFailureMovesTheRequestDownAndASuccessBelowAsksTheIdleTopAgain) {
    start();
    interstitialPriorities({a, b});
    hub().RequestTopPriorityInterstitial();
    // The failure of a passes the request to b. When b loads, a is idle again and is asked a
    // second time, because the top network is preferred. The queue meanwhile holds b's
    // interstitial.
    a->interstitialFails();
    b->interstitialLoads();
    EXPECT_EQ(journal, (Calls{"NetworkA.requestInterstitial", "NetworkB.requestInterstitial",
                              "NetworkA.requestInterstitial"}));
    EXPECT_EQ(networkNames(hub().interstitialQueue), Calls{"NetworkB"});
}

TEST_F(MediationTest, TheCascadeSkipsBusyNetworksAndStopsAtTheEnd) {
    start();
    interstitialPriorities({a, b, c});
    // Marking b as already requested makes it busy, so a's failure goes past it to c.
    b->interstitialRequested = true;
    a->interstitialFails();
    EXPECT_EQ(journal, Calls{"NetworkC.requestInterstitial"});
    journal.clear();
    // The request does not wrap round to a: the cascade ends with the last network in the list.
    c->interstitialFails();  // nothing below it
    EXPECT_EQ(journal, Calls{});
}

TEST_F(MediationTest, AFailureOfANetworkOutsideTheListWalksFromTheTop) {
    start();
    videoPriorities({a, b});
    // The search for the next network starts below the one that failed. As d has no place in the
    // list, the search begins at the top and asks a.
    d->videoFails();
    EXPECT_EQ(journal, Calls{"NetworkA.requestVideo"});
}

TEST_F(MediationTest, AnAdapterThatOverridesNothingIsIdleForeverAndEndsTheCascade) {
    IdleNetwork* idle = nullptr;
    storeConsent(1);
    // The hub is set up by hand because the idle network has to be added to it, with the bundle
    // cleared as in start().
    startHub([&](QVUtilities& h) {
        h.gameBundle.clear();
        idle = &h.object().addComponent<IdleNetwork>();
        a = &h.object().addComponent<NetworkA>();
        a->journal = &journal;
    });
    interstitialPriorities({a, idle});
    hub().RequestTopPriorityInterstitial();
    a->interstitialFails();  // reaches the idle network, which does nothing
    EXPECT_EQ(journal, Calls{"NetworkA.requestInterstitial"});
    EXPECT_FALSE(idle->IsInterstitialRequested() || idle->IsInterstitialLoaded());
}

TEST_F(MediationTest, TheTopNetworksAdGoesToTheFrontAndOthersWaitInTheirOrder) {
    start();
    interstitialPriorities({a, b, c});
    // The queue grows as C, then C B. As the top network, a goes to the front, giving A C B, and
    // b's second interstitial makes it A C B B.
    c->interstitialLoads();
    b->interstitialLoads();
    a->interstitialLoads();
    b->interstitialLoads();
    EXPECT_EQ(networkNames(hub().interstitialQueue), (Calls{"NetworkA", "NetworkC", "NetworkB", "NetworkB"}));
    journal.clear();
    // The first show takes A's interstitial and asks a for the next one. That request is still
    // open at the second show, so C is shown without another request.
    hub().ShowInterstitialAd(false);
    hub().ShowInterstitialAd(false);
    EXPECT_EQ(journal, (Calls{"NetworkA.showInterstitial", "NetworkA.requestInterstitial",
                              "NetworkC.showInterstitial"}));
    EXPECT_EQ(networkNames(hub().interstitialQueue), (Calls{"NetworkB", "NetworkB"}));
}

TEST_F(MediationTest, ASuccessOfANetworkOutsideTheListIsLoggedAndDropped) {
    start();
    interstitialPriorities({a});
    videoPriorities({a});
    d->interstitialLoads();
    d->videoLoads();
    EXPECT_TRUE(logged(
        "Loaded BasicAdNetwork (NetworkD) is not found in the interstitialImplementsPrioritized list"));
    EXPECT_TRUE(
        logged("Loaded BasicAdNetwork (NetworkD) is not found in the videoImplementsPrioritized list"));
    EXPECT_TRUE(hub().interstitialQueue.empty());
    EXPECT_TRUE(hub().videoAdQueue.empty());
    // A dropped ad is still a success, so the idle top network is asked for both kinds just as
    // after a success inside the list.
    EXPECT_EQ(journal, (Calls{"NetworkA.requestInterstitial", "NetworkA.requestVideo"}));
}

TEST_F(MediationTest, BeforeTheStartNothingIsRequestedAndNoVideoIsAvailable) {
    start();
    // No list exists yet and the networks have not been started. All three calls must cope with
    // that, and a missing video is still reported to the game.
    hub().RequestTopPriorityInterstitial();
    hub().ShowInterstitialAd(true);
    CallbackRecorder& game = addRecorder("game");
    hub().ShowVideoAd(game.action("RewardUser"), game.action("VideoNotAvailable"));
    EXPECT_EQ(journal, Calls{"game.VideoNotAvailable"});
    EXPECT_EQ(sdk.calls, Calls{});
}

// --- interstitials: pacing, gate, buttons ---------------------------------------------------

TEST_F(MediationTest, RateControlledInterstitialsKeepTenTimesTheRateInSecondsApart) {
    start();
    interstitialPriorities({a});
    hub().INTERSTITIALRATE = 1;
    // Setting the clock to the present makes the waiting time count from here. At rate 1 the
    // minimum is 10 x 1 = 10 seconds, so 9.5 seconds are too few and the further 0.5 seconds reach
    // the limit.
    hub().timeInterstitialShown = static_cast<float>(scene->time().time);
    a->interstitialLoads();
    stepSeconds(9.5);
    hub().ShowInterstitialAd(true);
    EXPECT_TRUE(log.contains("ENOUGH TIME NOT PASSED"));
    EXPECT_TRUE(log.contains("MINIMUM DIFFERENCE REQUIRED = 10"));
    // A refused interstitial stays queued and can be shown by a later call.
    EXPECT_EQ(hub().interstitialQueue.size(), 1u);

    stepSeconds(0.5);
    hub().ShowInterstitialAd(true);
    EXPECT_TRUE(log.contains("SHOWING"));
    EXPECT_TRUE(hub().interstitialQueue.empty());
    const float shownAt = hub().timeInterstitialShown;
    EXPECT_NEAR(shownAt, scene->time().time, 1e-4);

    a->interstitialLoads();
    stepSeconds(2);
    hub().ShowInterstitialAd(false);  // not rate controlled: shows and leaves the clock alone
    EXPECT_TRUE(hub().interstitialQueue.empty());
    // Exact equality is right here because the value must not have been written again.
    EXPECT_EQ(hub().timeInterstitialShown, shownAt);
}

TEST_F(MediationTest, PacingHoldsForEveryRateTheServerMaySend) {
    struct Case {
        std::int32_t rate;
        bool shows;
    };
    // 10 x INT_MAX must not wrap round to a negative minimum.
    const Case cases[] = {{0, true}, {INT_MAX, false}, {INT_MIN, true}, {5, false}};
    // Thirty seconds pass in every case. Rate 0 asks for no wait and INT_MIN gives a negative
    // minimum, so both show. Rate 5 asks for 50 seconds and INT_MAX for about 21 billion, so both
    // are held back.
    for (const Case& c : cases) {
        // A new scene gives each case its own hub, but the journal belongs to the fixture and has
        // to be cleared separately.
        restart();
        journal.clear();
        start();
        interstitialPriorities({a});
        hub().INTERSTITIALRATE = c.rate;
        a->interstitialLoads();
        stepSeconds(30);
        hub().ShowInterstitialAd(true);
        EXPECT_EQ(hub().interstitialQueue.empty(), c.shows) << c.rate;
    }
}

TEST_F(MediationTest, WithAdsOffAnInterstitialWithoutCallbackDoesNothingAtAll) {
    start(/*showAds=*/false);
    interstitialPriorities({a});
    CallbackRecorder& game = addRecorder("game");
    // The gate looks at the callback passed with the call and not at the stored one, so storing an
    // action beforehand does not open it.
    hub().interstitialAdCompleteAction = game.action("InterstitialOver");
    hub().ShowInterstitialAd(false);
    EXPECT_EQ(journal, Calls{}) << "not even a request";
    EXPECT_FALSE(hub().interstitialAdCompleteAction.empty()) << "the stored callback is kept";

    // The queue is empty, so passing the gate leads to a request for the top network and not to a
    // show.
    hub().ShowInterstitialAd(false, game.action("InterstitialOver"));
    EXPECT_EQ(journal, Calls{"NetworkA.requestInterstitial"}) << "a callback passes the gate";
}

TEST_F(MediationTest, InterstitialButtonsFollowTheQueue) {
    engine::Button* button = nullptr;
    storeConsent(1);
    // The button is added before the start-up routine runs, so that the routine finds it in the
    // list and switches it off.
    startHub([&](QVUtilities& h) {
        h.gameBundle.clear();
        a = &h.object().addComponent<NetworkA>();
        button = &h.scene().createObject("InterstitialButton").addComponent<engine::Button>();
        h.interstitialAdButtons.emplace_back(button);
    });
    stepSeconds(1.1);
    EXPECT_FALSE(button->interactable) << "the start-up makes them non-interactable";
    interstitialPriorities({a});
    a->interstitialLoads();
    EXPECT_TRUE(button->interactable);
    hub().ShowInterstitialAd(false);
    EXPECT_FALSE(button->interactable) << "the last queued interstitial was shown";
    a->interstitialLoads();
    EXPECT_TRUE(button->interactable);
}

TEST_F(MediationTest, ACompletionFromInsideTheShowRunsWhileTheShownNetworkStillHeadsTheQueue) {
    start();
    interstitialPriorities({a, b});
    // The scripted network now reports its completion before its show call has returned, so the
    // hub handles the completion in the middle of ShowInterstitialAd.
    a->completesInsideShow = true;
    b->interstitialLoads();
    a->interstitialLoads();
    journal.clear();
    CallbackRecorder& game = addRecorder("game");
    hub().ShowInterstitialAd(false, game.action("InterstitialOver"));
    // At the completion the queue is still A B. The top network is asked again, then the game is
    // called back, and A's entry is removed once the show returns. Removing it by position would
    // take B if the completion had already changed the front.
    EXPECT_EQ(journal,
              (Calls{"NetworkA.showInterstitial", "NetworkA.requestInterstitial", "game.InterstitialOver"}));
    EXPECT_EQ(networkNames(hub().interstitialQueue), Calls{"NetworkB"})
        << "the shown entry is the one taken off";
    journal.clear();
    // A second completion calls the game again, unlike a rewarded video, whose callback runs once.
    hub().InterstitialCompleted();
    EXPECT_EQ(journal, Calls{"game.InterstitialOver"}) << "the callback stays stored";
}

// --- rewarded videos -----------------------------------------------------------------------

TEST_F(MediationTest, AnEarnedRewardCallsTheGameBackExactlyOnce) {
    start();
    videoPriorities({a});
    CallbackRecorder& game = addRecorder("game");
    a->videoLoads();
    hub().ShowVideoAd(game.action("RewardUser"));
    // The next video is requested as soon as one is shown, without waiting for its completion.
    EXPECT_EQ(journal, (Calls{"NetworkA.showVideo", "NetworkA.requestVideo"}));
    EXPECT_TRUE(hub().videoAdQueue.empty());
    journal.clear();
    // The second report stands for a network that announces one completion twice. The player must
    // not be rewarded for it again.
    a->videoCompletes();
    a->videoCompletes();
    EXPECT_EQ(journal, Calls{"game.RewardUser"});
}

TEST_F(MediationTest, NoVideoReadyAsksTheTopAndCallsTheNotAvailableCallback) {
    start();
    videoPriorities({a});
    CallbackRecorder& game = addRecorder("game");
    hub().ShowVideoAd(game.action("RewardUser"), game.action("VideoNotAvailable"));
    EXPECT_EQ(journal, (Calls{"NetworkA.requestVideo", "game.VideoNotAvailable"}));
    journal.clear();
    // The request from the first call is still open, so a is not asked again, and with no callback
    // given nothing reaches the game.
    hub().ShowVideoAd(game.action("RewardUser"));
    EXPECT_EQ(journal, Calls{}) << "without a callback the player sees nothing";
}

TEST_F(MediationTest, ASkippedVideoKeepsTheRewardStoredUntilTheNextRequestReplacesIt) {
    start();
    videoPriorities({a});
    CallbackRecorder& first = addRecorder("first");
    CallbackRecorder& second = addRecorder("second");
    a->videoLoads();
    hub().ShowVideoAd(first.action("RewardUser"));  // skipped: no completion
    EXPECT_FALSE(hub().rewardedVideoCompleteAction.empty());
    a->videoLoads();
    // The new reward replaces the one left by the skipped video instead of being added to it, so
    // the completion pays for the second video alone.
    hub().ShowVideoAd(second.action("RewardUser"));
    journal.clear();
    a->videoCompletes();
    EXPECT_EQ(journal, Calls{"second.RewardUser"});
}

TEST_F(MediationTest, ARewardForAPanelThatIsGoneCallsNothingAndCombinedCallbacksKeepTheirOrder) {
    start();
    videoPriorities({a});
    CallbackRecorder& gone = addRecorder("gone");
    CallbackRecorder& later = addRecorder("later");
    CallbackRecorder& earlier = addRecorder("earlier");
    a->videoLoads();
    // The actions run in the order in which they are added together. The recorder "later" was
    // created before "earlier", so an order taken from creation would fail here.
    hub().ShowVideoAd(gone.action("RewardUser") + earlier.action("RewardUser") + later.action("RewardUser"));
    // The step lies between the removal and the completion, so the panel is already gone when the
    // reward runs. The other two actions must still be called.
    scene->destroy(gone.object());
    step();
    journal.clear();
    a->videoCompletes();
    EXPECT_EQ(journal, (Calls{"earlier.RewardUser", "later.RewardUser"}));
}

TEST_F(MediationTest, EditorTestingRewardsAtOnceButOnlyInDevelopmentMode) {
    start();
    videoPriorities({a});
    CallbackRecorder& game = addRecorder("game");
    // The editor reward needs both this flag and development mode. With the flag alone the hub
    // takes the ordinary path: it finds no video, asks the top network and gives no reward.
    hub().ENABLE_EDITOR_TESTING = true;
    hub().ShowVideoAd(game.action("RewardUser"));
    EXPECT_EQ(journal, Calls{"NetworkA.requestVideo"}) << "outside development mode the flag does nothing";

    journal.clear();
    hub().runningInEditor = true;
    hub().ShowVideoAd(game.action("RewardUser"));
    EXPECT_EQ(journal, Calls{"game.RewardUser"}) << "no ad and no request";
    EXPECT_FALSE(hub().rewardedVideoCompleteAction.empty());
}

// --- audio, banner, ads off ---------------------------------------------------------------------

TEST_F(MediationTest, AudioPausesJustAfterAShowAndResumesJustAfterTheCompletion) {
    start();
    videoPriorities({a});
    a->videoLoads();
    hub().ShowVideoAd({});
    EXPECT_EQ(audio.changes, std::vector<bool>{}) << "0.01 seconds later";
    // A step lasts 1/60 s, about 0.017 seconds, so a single one is enough to pass the 0.01 second
    // delay.
    step();
    EXPECT_EQ(audio.changes, std::vector<bool>{true});
    a->videoCompletes();
    step();
    // True stands for paused and false for resumed, and the resumption also waits for the step
    // after the completion.
    EXPECT_EQ(audio.changes, (std::vector<bool>{true, false}));
}

TEST_F(MediationTest, RemovingAllAdsStoresTheFlagAndDestroysTheBannerOfALiveHub) {
    start();
    hub().StartAdNetwork("go");
    sdk.calls.clear();
    QVGame::Instance().AllAdsRemoved();
    // The default of -1 separates a flag that was never stored from the stored 0.
    EXPECT_EQ(prefs->getInt("showAds", -1), 0);
    EXPECT_EQ(sdk.calls, Calls{"destroyBanner"});

    restart();  // no hub in this run
    // The flag is set back to 1 so that the 0 read below must come from the second call. Without a
    // hub there is no banner to destroy, but the player's purchase still has to be stored.
    prefs->setInt("showAds", 1);
    sdk.calls.clear();
    QVGame::Instance().AllAdsRemoved();
    EXPECT_EQ(prefs->getInt("showAds", -1), 0);
    EXPECT_EQ(sdk.calls, Calls{});
}

}  // namespace
}  // namespace tiffinora
