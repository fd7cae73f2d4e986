// The seam between the ad network adapters and the hub: adapters report through the events of
// BasicAdNetwork, and the hub finds them by the names they declare. FixtureAds is a network the
// hub has never heard of, added to the hub object as one component.
#include <string>
#include <vector>

#include "ads/basic_ad_network.h"
#include "game/qv_game.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "scenes/hub_scene.h"
#include "tests/support/hub_fixture.h"

namespace tiffinora {
namespace {

using Calls = std::vector<std::string>;
using List = QVUtilities::AdNetworkList;

// A new network: its own class with its own configuration name, serving all three kinds. It
// writes every call of the hub to `journal` and reports when the test says so.
class FixtureAdsImplementation : public engine::Cloneable<FixtureAdsImplementation, BasicAdNetwork> {
  public:
    // Not owned. While it is null, calls are dropped, so those made before start() sets it leave
    // no trace.
    std::vector<std::string>* journal = nullptr;

    // The two names serve different ends: this one appears in the logs and in the lists the tests
    // compare, while configurationName is what a priority pattern must contain to select the
    // adapter.
    std::string_view className() const override { return "QVFixtureAdsImplementation"; }
    std::string_view configurationName() const override { return "QVFixtureAds"; }
    // Makes the adapter a candidate for the hub's banner network.
    bool servesBanner() const override { return true; }

    // These overrides only note the call and never answer it, so nothing counts as loaded, failed
    // or finished until a test fires the report through says().
    void InitializeAdNetwork() override { note("InitializeAdNetwork"); }
    void RequestBanner() override { note("RequestBanner"); }
    void DestroyBanner() override { note("DestroyBanner"); }
    void RequestInterstitial() override { note("RequestInterstitial"); }
    void RequestVideoAd() override { note("RequestVideoAd"); }
    void ShowInterstitialAd() override { note("ShowInterstitialAd"); }
    void ShowVideoAd() override { note("ShowVideoAd"); }

    // Fires one of its reports, as its network would make it happen.
    void says(const Report& event) { report(event); }

  private:
    void note(const std::string& what) {
        if (journal != nullptr) {
            journal->push_back(what);
        }
    }
};

std::string configuration(const std::string& banner, const std::string& interstitials,
                          const std::string& videos) {
    // A pattern lists configuration names separated by commas, the preferred network first. The
    // texts go in unescaped, so they must hold no markup characters.
    return "<AdNetwork><bannerPriorityPattern>" + banner +
           "</bannerPriorityPattern><interstitialRateGameOver>3</interstitialRateGameOver>"
           "<interstitialPriorityPattern>" +
           interstitials + "</interstitialPriorityPattern><videoPriorityPattern>" + videos +
           "</videoPriorityPattern><showCrossPromo>0</showCrossPromo></AdNetwork>";
}

class AdNetworkReportsTest : public testing::HubFixture {
  protected:
    // A hub with the default settings, with FixtureAds on its object when `withFixture`; it
    // has asked for its configuration.
    void start(bool withFixture = true) {
        // Settings and consent are in place before the hub is made, so that it starts with both.
        useSettings();
        restart();
        storeConsent(1);
        startHub([&](QVUtilities& h) {
            if (withFixture) {
                // The component joins the hub's own object while the hub is being set up, before
                // any configuration is answered. With withFixture false the pointer stays null and
                // must not be used.
                fixture = &h.object().addComponent<FixtureAdsImplementation>();
                fixture->journal = &calls;
            }
        });
        stepSeconds(1);
        // The one request is the configuration that answer() replies to. A failed ASSERT in a
        // helper leaves only the helper, and the calling test carries on.
        ASSERT_EQ(fakeHttp.requests().size(), 1u);
    }
    void answer(const std::string& body) {
        // The reply is set up first; the step then lets the hub receive and act on it.
        answerNext(body);
        step();
    }
    // A started hub whose lists hold FixtureAds first and the vendor's network second.
    void startWithFixtureFirst() {
        start();
        answer(configuration("QVFixtureAds", "QVFixtureAds,QVOmbrixAds", "QVFixtureAds,QVOmbrixAds"));
        // Start-up has already produced calls, log lines and sound changes; clearing them lets a
        // test compare exact lists of its own.
        calls.clear();
        log.clear();
        audio.changes.clear();
    }

    // Owned by the object it was added to, not by the test. It outlives the hub component if only
    // that is destroyed, but not the object.
    FixtureAdsImplementation* fixture = nullptr;
    Calls calls;
};

TEST_F(AdNetworkReportsTest, ANewAdapterAddedAsOneComponentIsTheOneTheConfigurationNames) {
    start();
    // The adapter comes first for interstitials and second for videos, so the two lists below show
    // that each pattern keeps its own order.
    answer(configuration("QVFixtureAds", "QVFixtureAds,QVIronSource", "QVOmbrixAds,QVFixtureAds"));
    EXPECT_EQ(networkNames(*hub().interstitialImplementsPrioritized),
              (Calls{"QVFixtureAdsImplementation", "QVIronSourceImplementation"}));
    EXPECT_EQ(networkNames(*hub().videoAdImplementsPrioritized),
              (Calls{"QVOmbrixAdsImplementation", "QVFixtureAdsImplementation"}));
    EXPECT_EQ(hub().BANNERNETWORK.get(), fixture);
    // The adapter leads the interstitial list and is asked at once. In the video list it stands
    // second, so no RequestVideoAd may appear yet.
    EXPECT_EQ(calls, (Calls{"InitializeAdNetwork", "RequestBanner", "RequestInterstitial"}))
        << "initialised once, the banner and the top interstitial asked for; the video waits for the cascade";
    EXPECT_TRUE(logged("BANNER PRIORITY ---"));
    EXPECT_TRUE(logged("QVFixtureAdsImplementation"));
}

TEST_F(AdNetworkReportsTest, WithoutAConfigurationANamedAdapterJoinsTheDefaultOrderAfterThoseBeforeIt) {
    start();
    stepSeconds(6.5);  // no answer: the fallback starts the networks
    // All three networks take part although nothing named them, and the added adapter comes last.
    EXPECT_EQ(
        networkNames(*hub().interstitialImplementsPrioritized),
        (Calls{"QVIronSourceImplementation", "QVOmbrixAdsImplementation", "QVFixtureAdsImplementation"}));
    EXPECT_EQ(hub().BANNERNETWORK.get(), &ironSource()) << "the first named network that serves the banner";
}

TEST_F(AdNetworkReportsTest, InterstitialReportsReachTheHub) {
    startWithFixtureFirst();
    testing::CallbackRecorder& game = addRecorder("game");
    engine::Button& button = scene->createObject("InterstitialButton").addComponent<engine::Button>();
    // Switched off first, so that finding it on later can only be the hub's reaction to the loaded
    // report.
    button.interactable = false;
    hub().interstitialAdButtons.emplace_back(button);

    // The adapter heads the list, so its failure makes the hub ask the second entry, whose request
    // shows up in the log.
    fixture->says(fixture->InterstitialFailed);
    EXPECT_TRUE(logged("OmbrixAds Interstitial Requested")) << "the failure moves down the list";

    fixture->says(fixture->InterstitialLoaded);
    ASSERT_EQ(networkNames(hub().interstitialQueue), Calls{"QVFixtureAdsImplementation"});
    EXPECT_TRUE(button.interactable);

    calls.clear();
    hub().ShowInterstitialAd(false, game.action("InterstitialOver"));
    // The hub asks for the next interstitial as soon as it shows one, without waiting for the show
    // to end.
    EXPECT_EQ(calls, (Calls{"ShowInterstitialAd", "RequestInterstitial"}));
    // This journal is the one the game's callbacks write to; the adapter's own calls go to calls.
    EXPECT_TRUE(journal.empty()) << "the game hears of the end only";
    fixture->says(fixture->InterstitialShown);
    EXPECT_TRUE(journal.empty()) << "a shown report changes nothing of the hub";
    fixture->says(fixture->InterstitialCompleted);
    EXPECT_EQ(journal, Calls{"game.InterstitialOver"});
    step();
    EXPECT_EQ(audio.changes, (std::vector<bool>{true, false})) << "muted for the show, back after it";
}

TEST_F(AdNetworkReportsTest, VideoReportsReachTheHub) {
    startWithFixtureFirst();
    testing::CallbackRecorder& game = addRecorder("game");

    fixture->says(fixture->VideoAdFailed);
    EXPECT_TRUE(logged("OmbrixAds Video Requested")) << "the failure moves down the list";

    fixture->says(fixture->VideoAdLoaded);
    ASSERT_EQ(networkNames(hub().videoAdQueue), Calls{"QVFixtureAdsImplementation"});
    calls.clear();
    // The first action runs when the video is completed and the last when it is not; the middle
    // one is left empty here.
    hub().ShowVideoAd(game.action("RewardUser"), {}, game.action("VideoNotWatched"));
    EXPECT_EQ(calls, (Calls{"ShowVideoAd", "RequestVideoAd"}));
    fixture->says(fixture->VideoAdShown);
    fixture->says(fixture->VideoAdNotCompleted);
    EXPECT_EQ(journal, Calls{"game.VideoNotWatched"});

    // A second round with a fresh loaded report, ending in completion this time. The journal is
    // not cleared, so the entry of the first round stays in front and each show must add exactly
    // one.
    fixture->says(fixture->VideoAdLoaded);
    hub().ShowVideoAd(game.action("RewardUser"), {}, game.action("VideoNotWatched"));
    fixture->says(fixture->VideoAdCompleted);
    EXPECT_EQ(journal, (Calls{"game.VideoNotWatched", "game.RewardUser"}));
}

TEST_F(AdNetworkReportsTest, ReportsOfAnAdapterAfterItsHubIsGoneReachNothing) {
    startWithFixtureFirst();
    // The single subscriber is the hub, which shows that there was a link to lose before the hub
    // goes.
    EXPECT_EQ(fixture->InterstitialLoaded.subscriberCount(), 1u);
    // Destroys the hub component and not its object, so the adapter on the same object stays alive
    // and can still report.
    scene->destroy(hub());
    step();
    ASSERT_EQ(QVUtilities::Instance().get(), nullptr);
    fixture->says(fixture->InterstitialLoaded);  // reaches nothing
    EXPECT_FALSE(
        logged("Loaded BasicAdNetwork (QVFixtureAdsImplementation) is not found in the "
               "interstitialImplementsPrioritized list"));
}

TEST_F(AdNetworkReportsTest, ANameNoAdapterDeclaresSelectsNothingAndLogsAsBefore) {
    // No adapter with that name is on the hub, and fixture stays null throughout this test.
    start(false);
    log.clear();
    answer(configuration("QVFixtureAds", "QVFixtureAds,QVOmbrixAds", "QVFixtureAds"));
    const Calls texts = qvTexts();
    const Calls expected = {"LIVE INTERSTITIAL PRIORITIES ARE ---", "QVOmbrixAdsImplementation",
                            "LIVE VIDEO PRIORITIES ---", "Following AdNetworks Are Initializing:"};
    // Guards the slice below, which skips the first text and takes the next four; with fewer texts
    // its end could lie past the vector's.
    ASSERT_GE(texts.size(), 2u + expected.size());
    EXPECT_EQ(Calls(texts.begin() + 1, texts.begin() + 1 + static_cast<long>(expected.size())), expected)
        << "no banner line: the banner pattern set nothing";
    // The unknown name is skipped and the known one after it still counts; the video pattern holds
    // nothing else, so that list ends up empty.
    EXPECT_EQ(networkNames(*hub().interstitialImplementsPrioritized), Calls{"QVOmbrixAdsImplementation"});
    EXPECT_TRUE(hub().videoAdImplementsPrioritized->empty());
    EXPECT_EQ(hub().BANNERNETWORK.get(), &ironSource()) << "the start takes the default";
}

TEST_F(AdNetworkReportsTest, AnAdapterTheListsDoNotHoldIsNotQueuedAndSaysSo) {
    start();
    // The adapter is on the hub's object but in neither list, so the hub hears its reports and has
    // to turn them down.
    answer(configuration("QVIronSource", "QVOmbrixAds", "QVOmbrixAds"));
    fixture->says(fixture->InterstitialLoaded);
    fixture->says(fixture->VideoAdLoaded);
    EXPECT_TRUE(
        logged("Loaded BasicAdNetwork (QVFixtureAdsImplementation) is not found in the "
               "interstitialImplementsPrioritized list"));
    // The message spells the list without the "Ad" that the member's name has, so the text must be
    // matched as it is logged.
    EXPECT_TRUE(
        logged("Loaded BasicAdNetwork (QVFixtureAdsImplementation) is not found in the "
               "videoImplementsPrioritized list"));
    EXPECT_TRUE(hub().interstitialQueue.empty());
    EXPECT_TRUE(hub().videoAdQueue.empty());
}

// --- the game's AllAdsRemoved -------------------------------------------------------------------

TEST_F(AdNetworkReportsTest, AllAdsRemovedReachesTheLiveHubOnlyWhichTakesItsBannerDown) {
    start();
    answer(configuration("QVFixtureAds", "QVFixtureAds", "QVFixtureAds"));
    EXPECT_EQ(QVGame::AllAdsRemovedEvent(*scene).subscriberCount(), 1u);
    // Building a second hub while the first lives must leave the count at one: the duplicate may
    // not remain subscribed next to the original.
    scene->build([](engine::Scene& s) { buildHub(s, networks()); });  // a duplicate that gives way
    step();
    EXPECT_EQ(QVGame::AllAdsRemovedEvent(*scene).subscriberCount(), 1u);

    calls.clear();
    QVGame::Instance().AllAdsRemoved();
    EXPECT_EQ(calls, Calls{"DestroyBanner"});
    // The default of -1 tells a stored 0 from an entry that was never written.
    EXPECT_EQ(prefs->getInt("showAds", -1), 0);

    // The whole object goes this time and takes the adapter with it, so fixture must not be used
    // after this.
    scene->destroy(hub().object());
    step();
    EXPECT_EQ(QVGame::AllAdsRemovedEvent(*scene).subscriberCount(), 0u) << "the hub unsubscribes as it goes";
}

}  // namespace
}  // namespace tiffinora
