/*
 * Sets up the hub, wires it to the events it serves and lists what can be reached by name.
 * Creation settles which hub stays, subscribes it to its adapters and to the removal of ads, then
 * begins start-up. From then on control comes from outside: an adapter's report runs the matching
 * mediation handler, a pause or resume starts a sound routine, and named operations go through the
 * table. The surviving hub is held in the scene's statics, where Instance() finds it.
 */
#include "hub/qv_utilities.h"

#include "ads/basic_ad_network.h"
#include "game/qv_game.h"
#include "platform/os/console_log.h"
#include "platform/playback/video_player.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"

namespace tiffinora {

namespace {
// What would be the class's static field: the hub that came first in this run.
struct HubStatics {
    engine::Ref<QVUtilities> instance;
};
}  // namespace

engine::Ref<QVUtilities> QVUtilities::Instance() {
    engine::Scene* scene = engine::Scene::current();
    return scene != nullptr ? scene->statics<HubStatics>().instance : nullptr;
}

// Call this and the setter only when the platform has a preferences store, as the pointer is
// dereferenced directly.
bool QVUtilities::USERCONSENT() const {
    return storedUserConsent(*enginePlatform().prefs);
}

void QVUtilities::setUSERCONSENT(bool consent) {
    storeUserConsent(*enginePlatform().prefs, consent);
}

void QVUtilities::onCreate() {
    scene().keepAlive(object());
    // A later hub (a scene loaded again brings its own) gives way to the first.
    if (scene().findObjectsOfType<QVUtilities>().size() > 1) {
        // The search counts this hub as well, so two or more means another exists. Returning here
        // leaves the copy with no subscriptions and no start-up routine, and the recorded instance
        // untouched.
        scene().destroy(object());
        return;
    }
    engine::Ref<QVUtilities>& instance = scene().statics<HubStatics>().instance;
    // The handle is weak and reads empty once its hub is destroyed, so a hub created after that
    // can take the place.
    if (!instance) {
        instance = this;
    }
    // Subscribing comes before start-up, so that a report made while starting already finds its
    // handler.
    listenToAdNetworks();
    beginStartUp();
}

// Cancels the game's event only. The adapters' subscriptions are left in place, as their handlers
// do nothing once the weak handle is empty.
void QVUtilities::onDestroy() {
    gameSubscriptions_.cancelAll();
}

void QVUtilities::listenToAdNetworks() {
    // Each handler holds a weak handle: a report made after the hub is gone reaches nothing.
    const engine::Ref<QVUtilities> self(this);
    // The helper borrows self by reference because it is used only within this method. The
    // subscribed handler outlives the method, so it copies both the handle and the function to
    // call.
    auto on = [&self](BasicAdNetwork::Report& report, auto heard) {
        report.subscribe([self, heard](BasicAdNetwork& network) {
            if (QVUtilities* hub = self.get()) {
                heard(*hub, network);
            }
        });
    };
    // Covers the adapters present at creation; one added to the object later would have its
    // reports unheard.
    for (BasicAdNetwork* network : adNetworks()) {
        on(network->InterstitialLoaded,
           [](QVUtilities& hub, BasicAdNetwork& from) { hub.InterstitialLoadSuccess(&from); });
        on(network->InterstitialFailed,
           [](QVUtilities& hub, BasicAdNetwork& from) { hub.InterstitialLoadFailed(&from); });
        on(network->InterstitialCompleted,
           [](QVUtilities& hub, BasicAdNetwork&) { hub.InterstitialCompleted(); });
        on(network->VideoAdLoaded,
           [](QVUtilities& hub, BasicAdNetwork& from) { hub.VideoAdLoadSuccess(&from); });
        on(network->VideoAdFailed,
           [](QVUtilities& hub, BasicAdNetwork& from) { hub.VideoAdLoadFailed(&from); });
        on(network->VideoAdCompleted,
           [](QVUtilities& hub, BasicAdNetwork& from) { hub.VideoAdCompleted(&from); });
        on(network->VideoAdNotCompleted,
           [](QVUtilities& hub, BasicAdNetwork& from) { hub.VideoAdNotCompleted(&from); });
        // The shown reports need nothing of the hub: it mutes the game when it asks for a show.
    }
    // QVGame::AllAdsRemoved stores the switch and then fires this event, which takes down a banner
    // already on screen. The subscription is kept in a member so that onDestroy can end it.
    gameSubscriptions_.add(QVGame::AllAdsRemovedEvent(scene()), [self] {
        if (QVUtilities* hub = self.get()) {
            hub->DestroyBannerAd();
        }
    });
}

void QVUtilities::onApplicationPause(bool paused) {
    startRoutine(paused ? SetSoundOffWithDelay() : SetSoundOnWithDelay());
}

// Gathered afresh at each call. The object owns the adapters, so the pointers are for immediate
// use and should not be stored.
std::vector<BasicAdNetwork*> QVUtilities::adNetworks() const {
    return object().getComponents<BasicAdNetwork>();
}

BasicAdNetwork* QVUtilities::adNetworkNamed(std::string_view configurationName) const {
    for (BasicAdNetwork* network : adNetworks()) {
        // An adapter without a name is passed over, so an empty name selects none. When two
        // declare the same name, the first on the object wins.
        if (!network->configurationName().empty() && network->configurationName() == configurationName) {
            return network;
        }
    }
    return nullptr;
}

void QVUtilities::visitRefs(engine::RefVisitor& visitor) {
    for (std::optional<AdNetworkList>* list :
         {&interstitialImplementsPrioritized, &videoAdImplementsPrioritized}) {
        // An unset list differs from an empty one: settlePriorities fills a list only while it is
        // unset. It is therefore skipped here and not created for the visit.
        if (*list) {
            visitor(**list);
        }
    }
    visitor(interstitialQueue)(videoAdQueue)(BANNERNETWORK)(interstitialAdButtons);
    interstitialAdCompleteAction.visitRefs(visitor);
    rewardedVideoCompleteAction.visitRefs(visitor);
    rewardedVideoNotAvailableAction.visitRefs(visitor);
    visitor(consentPopUpPortrait)(consentPopUpLandscape)(qvMessagePanel)(qvBannerAdCanvas)(socialSharePanel);
    visitor(image_socialShareTexture)(qvPreLoaderCanvas)(bannerCanvas)(crossPromoVideoHolder);
    visitor(crossPromoVideoPlayer)(customVideoCrossPromoObjects)(parentalGate);
}

// The table is built on the first call and shared by all hubs, which works because it holds method
// pointers and no instance. The strings are what callers look up, so renaming one breaks whatever
// refers to it, even if the method keeps its name.
const engine::OperationTable& QVUtilities::operations() const {
    static const engine::OperationTable table =
        engine::OperationTable()
            .add("ConsentReceived", &QVUtilities::ConsentReceived)
            .add("ShowPreLoader", &QVUtilities::ShowPreLoader)
            .add("HidePreLoader", &QVUtilities::HidePreLoader)
            .add("HideMessagePopUp", &QVUtilities::HideMessagePopUp)
            .add("OnHideOmbrix", &QVUtilities::OnHideOmbrix)
            .add("DestroyBannerAd", &QVUtilities::DestroyBannerAd)
            .add("SetSoundOff", &QVUtilities::SetSoundOff)
            .add("SetSoundOn", &QVUtilities::SetSoundOn)
            .add("ShowCrossPromo", &QVUtilities::ShowCrossPromo)
            .add("HideCrossPromo", &QVUtilities::HideCrossPromo)
            .add("ItemClicked", &QVUtilities::ItemClicked)
            .add("Button_PrivacyPolicyLinkClicked", &QVUtilities::Button_PrivacyPolicyLinkClicked)
            .add("RateGame", &QVUtilities::RateGame)
            .add("OpenApprovedLink", &QVUtilities::OpenApprovedLink);
    return table;
}

}  // namespace tiffinora
