// The hub's start: the consent gate that freezes game time until the player answers, the
// start-up routine that finds the hub's canvases and sets the configuration going, the
// audio pause with the application, and the pre-loader and message pop-up.
#include <fmt/format.h>

#include "ads/basic_ad_network.h"
#include "hub/qv_message_panel.h"
#include "hub/qv_utilities.h"
#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "platform/playback/video_player.h"
#include "platform/scene/scene.h"
#include "platform/storage/preferences_store.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "services/qv.h"
#include "services/user_consent.h"

namespace tiffinora {

namespace {

// An empty reference is skipped, so callers can pass optional canvases and pop-ups without testing
// them first.
void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.get()) {
        target->setActive(active);
    }
}

}  // namespace

// Ends in one of three ways: an error when the consent pop-up for the current orientation is
// unset, the heavy start-up at once when an answer is already stored, or the pop-up with time
// frozen. The cross-promo objects are switched off first, so they are hidden on the error path as
// well.
void QVUtilities::beginStartUp() {
    for (const auto& object : customVideoCrossPromoObjects) {
        setActive(object, false);
    }
    engine::ConsoleLog& log = *enginePlatform().log;
    if (orientation == AppOrientation::portrait && !consentPopUpPortrait) {
        log.error("Consent Pop Up Portrait Reference Is Null! QVUtilities Not Initialized!");
        return;
    }
    if (orientation == AppOrientation::landscape && !consentPopUpLandscape) {
        log.error("Consent Pop Up Landsacape Reference Is Null! QVUtilities Not Initialized!");
        return;
    }
    // The key's presence is what counts, not its value: a stored refusal also skips the question.
    if (enginePlatform().prefs->hasKey(kUserConsentKey)) {
        startRoutine(InitializeQVUtilitiesHeavyFunctions(true));
        return;
    }
    // Nothing more starts on this path until ConsentReceived runs the start-up routine.
    setActive(orientation == AppOrientation::portrait ? consentPopUpPortrait : consentPopUpLandscape, true);
    // Game time stands still until the player answers.
    scene().setTimeScale(0);
}

// Both pop-ups are hidden, so the orientation need not be known here. The answer is set before the
// routine starts, and time runs again before it too, undoing the freeze from beginStartUp.
void QVUtilities::ConsentReceived(bool p_consent) {
    setActive(consentPopUpPortrait, false);
    setActive(consentPopUpLandscape, false);
    setUSERCONSENT(p_consent);
    scene().setTimeScale(1);
    startRoutine(InitializeQVUtilitiesHeavyFunctions(false));
}

// Changes an answer without running the start-up again. The new value is set before the
// preferences are read and before each network applies it, so keep that order.
void QVUtilities::ChangeConsent(bool p_consent) {
    setUSERCONSENT(p_consent);
    QV::Log(fmt::format("Consent to personalised ads {}", p_consent ? "given" : "withdrawn"));
    const engine::Settings& settings = *enginePlatform().settings;
    // Worked out from the preferences and the settings rather than from p_consent alone, so the
    // log states what the networks may do, not just what the player chose.
    const bool personalised = personalisedAdsAllowed(*enginePlatform().prefs, settings);
    for (BasicAdNetwork* network : adNetworks()) {
        network->ApplyConsent();
        QV::Log(fmt::format("{} told: personalised ads {}, child-directed {}", network->className(),
                            personalised ? "yes" : "no", childDirectedAds(settings) ? "yes" : "no"));
    }
}

// With `wait` true, for an answer stored earlier, the routine pauses one second before it looks
// anything up. Missing children do not stop it: it goes on to the ad networks regardless.
engine::Routine QVUtilities::InitializeQVUtilitiesHeavyFunctions(bool wait) {
    if (wait) {
        co_await engine::wait::seconds(1);
    }
    const engine::SceneObject& hubObject = object();
    // A required child that is missing leaves its field empty; every user checks it.
    auto required = [this](engine::SceneObject* found, std::string_view path) {
        if (found == nullptr) {
            enginePlatform().log->warning(fmt::format("QVUtilities: no child \"{}\" below the hub", path));
        }
        return found;
    };

    // Looked up without `required`, so a hub lacking this canvas gives no warning.
    qvBannerAdCanvas = hubObject.findChild("QVBannerAdCanvas");
    bannerCanvas = required(hubObject.findChild("QVCrossPromoBannerCanvas"), "QVCrossPromoBannerCanvas");
    crossPromoVideoHolder = required(hubObject.findPath("QVCrossPromoVideoCanvas/CrossPromoVideoHolder"),
                                     "QVCrossPromoVideoCanvas/CrossPromoVideoHolder");
    engine::SceneObject* player =
        required(hubObject.findPath("QVCrossPromoVideoCanvas/CrossPromoVideoPlayer"),
                 "QVCrossPromoVideoCanvas/CrossPromoVideoPlayer");
    // Ends up null in two cases: the child is missing, or it is there without a VideoPlayer.
    crossPromoVideoPlayer = player != nullptr ? player->getComponent<engine::VideoPlayer>() : nullptr;

    socialSharePanel = required(hubObject.findChild("QVSocialShareCanvas"), "QVSocialShareCanvas");
    engine::SceneObject* shareImage =
        required(hubObject.findPath("QVSocialShareCanvas/SocialSharePanel/Image_SocialShareTexture"),
                 "QVSocialShareCanvas/SocialSharePanel/Image_SocialShareTexture");
    image_socialShareTexture = shareImage != nullptr ? shareImage->getComponent<engine::RawImage>() : nullptr;
    socialShareTexture =
        enginePlatform().resources->findTexture("QVResources/socialShareTexture");  // may be missing
    // Both the image and the texture are needed; otherwise the image keeps the texture it already
    // has.
    if (engine::RawImage* image = image_socialShareTexture.get(); image != nullptr && socialShareTexture) {
        image->texture = socialShareTexture;
    }
    setActive(socialSharePanel, false);

    // The pre-loader is optional. Without it ShowPreLoader and HidePreLoader have no canvas from
    // here to switch.
    if (engine::SceneObject* preLoader = hubObject.findChild("QVPreLoaderCanvas")) {
        qvPreLoaderCanvas = preLoader;
        preLoader->setActive(false);
    }

    // An empty bundle keeps both ad routines from starting, but the canvases found above stay
    // usable. Neither routine is awaited, so this one carries on past them.
    if (!gameBundle.empty()) {
        startRoutine(SelectAdNetwork());
        startRoutine(StartAdNetworkAfterDelay());
    } else {
        QV::LogError("Game Bundle Not Set");
    }
    setInterstitialButtonsInteractable(false);
}

void QVUtilities::ShowPreLoader() {
    setActive(qvPreLoaderCanvas, true);
}

void QVUtilities::HidePreLoader() {
    setActive(qvPreLoaderCanvas, false);
}

void QVUtilities::ShowMessagePopUp(const std::string& title, const std::string& message) {
    engine::SceneObject* panel = qvMessagePanel.get();
    if (panel == nullptr) {
        return;
    }
    // The panel is switched on before its text is set; a panel without a QVMessagePanel still
    // appears, with whatever text it holds.
    panel->setActive(true);
    if (QVMessagePanel* messages = panel->getComponent<QVMessagePanel>()) {
        messages->ShowMessage(title, message);
    }
}

void QVUtilities::HideMessagePopUp() {
    setActive(qvMessagePanel, false);
}

// Works on the same scene time scale as the consent gate: 0 while the game is hidden, 1 when it
// shows again.
void QVUtilities::OnHideOmbrix(bool isGameShown) {
    scene().setTimeScale(isGameShown ? 1 : 0);
}

// Any target other than GooglePlay disables all the adapters. The stored target also goes into the
// store address that ShowRateGameDialogue opens.
void QVUtilities::SetEditorSettings(AndroidTarget target) {
    androidTarget = target;
    const bool enabled = target == AndroidTarget::GooglePlay;
    for (BasicAdNetwork* adapter : adNetworks()) {
        adapter->setEnabled(enabled);
    }
}

}  // namespace tiffinora
