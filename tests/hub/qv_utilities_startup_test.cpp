/*
 * Runs the hub through its start in a simulated scene and checks what it shows, stores, sends and
 * logs. A test may first store a consent answer or change the hub's fields; it then calls
 * startHub(), steps frames and reads the scene, the preferences and the fakes that record requests
 * and adapter calls. Without a stored answer the hub asks, and game time stands still until it has
 * one; with one, the first request follows a second after the start.
 */
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scenes/hub_scene.h"
#include "tests/support/hub_fixture.h"

namespace tiffinora {
namespace {

using Calls = std::vector<std::string>;

class StartUpTest : public testing::HubFixture {
  protected:
    void SetUp() override {
        useSettings();
        restart();
    }
    engine::SceneObject* child(std::string_view path) const { return hub().object().findPath(path); }
    // A missing object reads as inactive, so a caller needs no null check. The parents count too:
    // a child that is on below a parent that is off gives false.
    bool active(std::string_view path) const {
        const engine::SceneObject* found = child(path);
        return found != nullptr && found->activeInHierarchy();
    }
};

TEST_F(StartUpTest, TheFirstRunAsksForConsentAndHoldsGameTimeUntilTheAnswer) {
    startHub();
    step();
    EXPECT_TRUE(active("QVConsentPopUpPortrait"));
    EXPECT_FALSE(active("QVConsentPopUpLandscape"));
    EXPECT_EQ(scene->time().timeScale, 0);
    // Well past both the 1 second wait and the 6 seconds by which the ad networks start in the
    // next test, so the silence comes from the open question and not from a delay still running.
    stepSeconds(30);
    EXPECT_TRUE(fakeHttp.requests().empty()) << "no request before the answer";
    EXPECT_FALSE(hub().ADNETWORKSTARTED);
    EXPECT_EQ(scene->time().time, 0) << "game time stood still";

    tap("QVConsentPopUpPortrait/Button_Accept");
    // No frame is stepped after the tap, so the request must come from the answer itself.
    EXPECT_EQ(fakeHttp.requests().size(), 1u) << "the start-up runs at once, without its wait";
    EXPECT_FALSE(active("QVConsentPopUpPortrait"));
    EXPECT_EQ(scene->time().timeScale, 1);
    EXPECT_EQ(prefs->getInt("USERCONSENT", -1), 1);
    EXPECT_TRUE(hub().USERCONSENT());
}

TEST_F(StartUpTest, DecliningIsStoredAndTheAdaptersAreToldSoAndTheNextRunDoesNotAsk) {
    startHub();
    step();
    tap("QVConsentPopUpPortrait/Button_Decline");
    // The default of -1 tells a stored refusal, 0, from no answer at all.
    EXPECT_EQ(prefs->getInt("USERCONSENT", -1), 0);
    EXPECT_FALSE(hub().USERCONSENT());
    stepSeconds(6);
    // ASSERT ends the test here if the networks have not started, because front() on an empty call
    // list below would be undefined.
    ASSERT_TRUE(logged("ADNETWORK INITIALIZED FROM TIME EXPIRATION"));
    // front() checks the order as well: the refusal must reach the adapter before any other call
    // does.
    EXPECT_EQ(sdk.calls.front(), "setConsent false");
    EXPECT_EQ(vendor.calls.front(), "metaData gdpr consent false");

    restart();
    fakeHttp = engine::testing::FakeHttpClient();
    startHub();
    step();
    EXPECT_FALSE(active("QVConsentPopUpPortrait"));
    EXPECT_EQ(scene->time().timeScale, 1);
    // At 60 frames a second this is 58 frames. With the step before it, 59 have passed and nothing
    // may be sent; the next step is the 60th, which completes the second.
    stepSeconds(1 - 2.0 / 60);
    EXPECT_TRUE(fakeHttp.requests().empty());
    step();
    EXPECT_EQ(fakeHttp.requests().size(), 1u) << "1 second after the hub started";
}

TEST_F(StartUpTest, AnyStoredAnswerCountsAndOnlyOneReadsAsConsent) {
    // 2 is the case that parts the two rules: it counts as an answer, so no pop-up comes, yet only
    // 1 reads as consent.
    for (const auto& [stored, consent] : {std::pair{2, false}, std::pair{0, false}, std::pair{1, true}}) {
        restart();
        storeConsent(stored);
        startHub();
        step();
        EXPECT_FALSE(active("QVConsentPopUpPortrait")) << stored;
        EXPECT_EQ(hub().USERCONSENT(), consent) << stored;
    }
    hub().setUSERCONSENT(false);
    EXPECT_EQ(prefs->getInt("USERCONSENT", -1), 0);
    EXPECT_FALSE(hub().USERCONSENT());
}

TEST_F(StartUpTest, TheOrientationPicksThePopUpAndAMissingOneLeavesTheHubInert) {
    // An empty error marks a start that gets as far as showing `shown`; otherwise the needed
    // pop-up is missing and `shown` is not read.
    struct Case {
        QVUtilities::AppOrientation orientation;
        bool dropPortrait;
        bool dropLandscape;
        std::string error;
        std::string shown;
    };
    const Case cases[] = {
        {QVUtilities::AppOrientation::landscape, false, false, "", "QVConsentPopUpLandscape"},
        {QVUtilities::AppOrientation::landscape, false, true,
         "Consent Pop Up Landsacape Reference Is Null! QVUtilities Not Initialized!", ""},
        {QVUtilities::AppOrientation::portrait, true, false,
         "Consent Pop Up Portrait Reference Is Null! QVUtilities Not Initialized!", ""},
    };
    for (const Case& c : cases) {
        restart();
        fakeHttp = engine::testing::FakeHttpClient();
        // The callback alters the hub's fields before the start-up reads them. Nulling a reference
        // leaves the pop-up object itself in the scene.
        startHub([&](QVUtilities& h) {
            h.orientation = c.orientation;
            if (c.dropPortrait) {
                h.consentPopUpPortrait = nullptr;
            }
            if (c.dropLandscape) {
                h.consentPopUpLandscape = nullptr;
            }
        });
        stepSeconds(10);
        EXPECT_EQ(QVUtilities::Instance().get(), &hub());
        if (c.error.empty()) {
            EXPECT_TRUE(active(c.shown));
            EXPECT_FALSE(active("QVConsentPopUpPortrait"));
            continue;
        }
        EXPECT_TRUE(log.contains(c.error));
        EXPECT_EQ(log.entries().front().level, engine::LogLevel::Error);
        EXPECT_FALSE(active("QVConsentPopUpPortrait") || active("QVConsentPopUpLandscape"));
        // Time must keep running here: with no pop-up to answer, a stopped clock would not be
        // released.
        EXPECT_EQ(scene->time().timeScale, 1);
        EXPECT_TRUE(fakeHttp.requests().empty());
        EXPECT_FALSE(hub().ADNETWORKSTARTED);
    }
}

TEST_F(StartUpTest, AnswerWorksWithoutThePopUpOfTheOtherOrientation) {
    startHub([](QVUtilities& h) { h.consentPopUpLandscape = nullptr; });
    step();
    hub().ConsentReceived(true);
    EXPECT_EQ(prefs->getInt("USERCONSENT", -1), 1);
    EXPECT_EQ(fakeHttp.requests().size(), 1u);
}

TEST_F(StartUpTest, TheStartUpFindsTheCanvasesAndHidesWhatIsNotShownYet) {
    engine::Button* button = nullptr;
    storeConsent(1);
    startHub([&](QVUtilities& h) {
        button = &h.scene().createObject("NextButton").addComponent<engine::Button>();
        // Registered before the start-up runs, so that the start-up finds the button in the list
        // and switches its interaction off.
        h.interstitialAdButtons.emplace_back(button);
    });
    stepSeconds(1);
    EXPECT_EQ(hub().bannerCanvas.get(), child("QVCrossPromoBannerCanvas"));
    EXPECT_EQ(hub().crossPromoVideoHolder.get(), child("QVCrossPromoVideoCanvas/CrossPromoVideoHolder"));
    EXPECT_NE(hub().crossPromoVideoPlayer.get(), nullptr);
    EXPECT_NE(hub().image_socialShareTexture.get(), nullptr);
    EXPECT_FALSE(active("QVSocialShareCanvas"));
    EXPECT_FALSE(active("QVPreLoaderCanvas"));
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(log.contains("no child"));
}

TEST_F(StartUpTest, AMissingRequiredChildLeavesItsFieldEmptyAndTheStartUpGoesOn) {
    storeConsent(1);
    startHub([](QVUtilities& h) {
        // Renaming hides the child from the start-up, which looks for it by name, while the object
        // itself stays in the scene.
        h.object().findChild("QVCrossPromoBannerCanvas")->setName("SomethingElse");
        engine::SceneObject* renamed = h.object().findChild("QVPreLoaderCanvas");
        renamed->setName("NoPreLoader");
        renamed->setActive(true);  // the scene leaves it off; here it shows whether start-up hides it
    });
    stepSeconds(1);
    EXPECT_TRUE(log.contains("QVUtilities: no child \"QVCrossPromoBannerCanvas\" below the hub"));
    EXPECT_FALSE(hub().bannerCanvas);
    EXPECT_EQ(fakeHttp.requests().size(), 1u);
    hub().ShowCrossPromo();  // nothing to show, nothing breaks

    hub().ShowPreLoader();  // without a pre-loader: nothing
    EXPECT_TRUE(active("NoPreLoader")) << "not taken for the pre-loader, so not hidden either";
    EXPECT_FALSE(hub().qvPreLoaderCanvas);
}

TEST_F(StartUpTest, ThePreLoaderAndTheMessagePopUpShowAndHide) {
    storeConsent(1);
    startHub();
    stepSeconds(1);
    hub().ShowPreLoader();
    EXPECT_TRUE(active("QVPreLoaderCanvas"));
    hub().HidePreLoader();
    EXPECT_FALSE(active("QVPreLoaderCanvas"));

    hub().ShowMessagePopUp("", "Saved!");
    ASSERT_TRUE(active("QVMessagePanel"));
    EXPECT_EQ(child("QVMessagePanel/Text_Title")->getComponent<engine::Label>()->text(), "");
    EXPECT_EQ(child("QVMessagePanel/Text_Message")->getComponent<engine::Label>()->text(), "Saved!");
    tap("QVMessagePanel/Button_Okay");
    EXPECT_FALSE(active("QVMessagePanel"));
}

TEST_F(StartUpTest, AudioPausesAndResumesWithTheApplication) {
    storeConsent(1);
    startHub([](QVUtilities& h) { h.gameBundle.clear(); });
    step();
    scene->applicationPause(true);
    // The pause is only noted at first; the audio change follows in the next frame.
    EXPECT_TRUE(audio.changes.empty());
    step();
    EXPECT_EQ(audio.changes, std::vector<bool>{true});
    scene->applicationPause(false);
    step();
    EXPECT_EQ(audio.changes, (std::vector<bool>{true, false}));
}

TEST_F(StartUpTest, ALaterHubGivesWayToTheFirstWhichKeepsItsState) {
    storeConsent(1);
    startHub();
    stepSeconds(7);
    ASSERT_TRUE(hub().ADNETWORKSTARTED);
    QVUtilities* first = &hub();
    // The new scene brings a second hub. The first must outlive the load, and the second must be
    // gone after one frame.
    scene->loadScene([](engine::Scene& s) { buildHub(s, networks()); });
    step();
    EXPECT_EQ(QVUtilities::Instance().get(), first);
    EXPECT_EQ(scene->findObjectsOfType<QVUtilities>().size(), 1u);
    EXPECT_TRUE(first->ADNETWORKSTARTED);
    // A later hub that had also subscribed would push this count up.
    EXPECT_EQ(sdk.subscriberCount(), 14u);
}

TEST_F(StartUpTest, EditorSettingsAndTheExternalOverlay) {
    storeConsent(1);
    startHub([](QVUtilities& h) { h.gameBundle.clear(); });
    hub().SetEditorSettings(QVUtilities::AndroidTarget::Amazon);
    EXPECT_EQ(hub().androidTarget, QVUtilities::AndroidTarget::Amazon);
    EXPECT_FALSE(ironSource().enabled() || ombrixAds().enabled());
    hub().SetEditorSettings(QVUtilities::AndroidTarget::GooglePlay);
    EXPECT_TRUE(ironSource().enabled() && ombrixAds().enabled());

    // false means the overlay is showing, so game time stops; true starts it again.
    hub().OnHideOmbrix(false);
    EXPECT_EQ(scene->time().timeScale, 0);
    hub().OnHideOmbrix(true);
    EXPECT_EQ(scene->time().timeScale, 1);
}

}  // namespace
}  // namespace tiffinora
