#include "hub/qv_utilities.h"

#include "ads/qv_iron_source_implementation.h"
#include "ads/qv_ombrix_ads_implementation.h"
#include "platform/media/video_player.h"
#include "platform/os/console_log.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene.h"
#include "platform/storage/preferences_store.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"

namespace tiffinora {

namespace {
// What would be the class's static field: the hub that came first in this run.
struct HubStatics {
    engine::Ref<QVUtilities> instance;
};
}  // namespace

QVUtilities* QVUtilities::Instance() {
    engine::Scene* scene = engine::Scene::current();
    return scene != nullptr ? scene->statics<HubStatics>().instance.get() : nullptr;
}

bool QVUtilities::USERCONSENT() const {
    return enginePlatform().prefs->getInt(kUserConsentKey, 0) == 1;
}

void QVUtilities::setUSERCONSENT(bool consent) {
    enginePlatform().prefs->setInt(kUserConsentKey, consent ? 1 : 0);
}

void QVUtilities::onCreate() {
    scene().keepAlive(object());
    // A later hub (a scene loaded again brings its own) gives way to the first.
    if (scene().findObjectsOfType<QVUtilities>().size() > 1) {
        scene().destroy(object());
        return;
    }
    engine::Ref<QVUtilities>& instance = scene().statics<HubStatics>().instance;
    if (!instance) {
        instance = this;
    }
    beginStartUp();
}

void QVUtilities::onApplicationPause(bool paused) {
    startRoutine(paused ? SetSoundOffWithDelay() : SetSoundOnWithDelay());
}

QVIronSourceImplementation* QVUtilities::ironSource() const {
    return object().getComponent<QVIronSourceImplementation>();
}

QVOmbrixAdsImplementation* QVUtilities::ombrixAds() const {
    return object().getComponent<QVOmbrixAdsImplementation>();
}

void QVUtilities::visitRefs(engine::RefVisitor& visitor) {
    for (std::optional<AdNetworkList>* list :
         {&interstitialImplementsPrioritized, &videoAdImplementsPrioritized}) {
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
