/*
 * Passes the hub's requests on to the mediation SDK and turns the SDK's events into the adapter's
 * reports. Settings come first, since InitializeAdNetwork copies the app key it starts the SDK
 * with. onEnable ties the SDK's events to the handlers. From then on the flags are shared:
 * requests and shows set or clear them, and a handler that changes them does so before it reports,
 * so a subscriber that queries the adapter sees the new state.
 */
#include "ads/qv_iron_source_implementation.h"

#include <utility>

#include <fmt/format.h>

#include "game/qv_game.h"
#include "platform/ads/ad_services.h"
#include "platform/os/setting_rules.h"
#include "platform/platform.h"
#include "services/qv.h"
#include "services/settings_reader.h"
#include "services/user_consent.h"

namespace tiffinora {

namespace {
constexpr std::string_view kAppKeyAndroidDefault = "tiffinora-android-sandbox";
constexpr std::string_view kAppKeyIOSDefault = "tiffinora-ios-sandbox";
// The names the banner position takes: the first is the default's.
constexpr std::string_view kBottom = "bottom";
constexpr std::string_view kTop = "top";
}  // namespace

// A member of the "hub" object, without braces around it. The doubled braces are fmt's escape for
// single ones; the three {} take the arguments in order.
std::string QVIronSourceImplementation::settingsJson() {
    return fmt::format(R"("ironSource": {{ "appKeyAndroid": {}, "appKeyIOS": {}, "bannerPosition": {} }})",
                       jsonText(kAppKeyAndroidDefault), jsonText(kAppKeyIOSDefault), jsonText(kBottom));
}

// The rule and applySettings use the same two constants, so a position added to one has to be
// added to the other.
std::vector<engine::SettingRule> QVIronSourceImplementation::settingRules() {
    return {engine::SettingRule::oneOf(std::string(kBannerPositionKey), {kBottom, kTop})};
}

void QVIronSourceImplementation::applySettings(const engine::Settings& settings, engine::ConsoleLog& log) {
    const SettingsReader read(settings, log);
    read.text(kAppKeyAndroidKey, &appKeyAndroid);
    read.text(kAppKeyIOSKey, &appKeyIOS);
    read.choice(kBannerPositionKey, kBottom, engine::BannerPosition::Bottom, kTop,
                engine::BannerPosition::Top, &bannerPosition);
}

// Looked up on each use instead of being kept in a field; the ad services and their mediation SDK
// must therefore exist by the time onEnable runs.
engine::MediationSdk& QVIronSourceImplementation::sdk() const {
    return *platform().ads->mediation;
}

void QVIronSourceImplementation::onEnable() {
    // A component can be enabled more than once. A second subscription would run each handler
    // twice per event, and the hub would get, say, two InterstitialLoaded for one load.
    if (subscriptions_.active()) {
        return;
    }
    subscribe(sdk());
}

void QVIronSourceImplementation::subscribe(engine::MediationSdk& mediation) {
    engine::MediationSdkEvents& e = mediation.events();
    // Each handler holds a weak handle: whatever the SDK delivers late reaches nothing.
    const engine::Ref<QVIronSourceImplementation> self(this);
    // One generic lambda serves handlers of every signature used below, from no argument to an
    // AdError, a bool or a string: the event's arguments are forwarded as they come, so a
    // handler's parameters must match its event's.
    auto on = [&](auto& event, auto method) {
        subscriptions_.add(event, [self, method](const auto&... args) {
            if (QVIronSourceImplementation* adapter = self.get()) {
                (adapter->*method)(args...);
            }
        });
    };
    on(e.interstitialAdReady, &QVIronSourceImplementation::InterstitialAdReadyEvent);
    on(e.interstitialAdLoadFailed, &QVIronSourceImplementation::InterstitialAdLoadFailedEvent);
    on(e.interstitialAdShowSucceeded, &QVIronSourceImplementation::InterstitialAdShowSucceededEvent);
    on(e.interstitialAdShowFailed, &QVIronSourceImplementation::InterstitialAdShowFailedEvent);
    on(e.interstitialAdClicked, &QVIronSourceImplementation::InterstitialAdClickedEvent);
    on(e.interstitialAdOpened, &QVIronSourceImplementation::InterstitialAdOpenedEvent);
    on(e.interstitialAdClosed, &QVIronSourceImplementation::InterstitialAdClosedEvent);
    on(e.rewardedVideoAdOpened, &QVIronSourceImplementation::RewardedVideoAdOpenedEvent);
    on(e.rewardedVideoAdClosed, &QVIronSourceImplementation::RewardedVideoAdClosedEvent);
    on(e.rewardedVideoAvailabilityChanged,
       &QVIronSourceImplementation::RewardedVideoAvailabilityChangedEvent);
    on(e.rewardedVideoAdStarted, &QVIronSourceImplementation::RewardedVideoAdStartedEvent);
    on(e.rewardedVideoAdEnded, &QVIronSourceImplementation::RewardedVideoAdEndedEvent);
    on(e.rewardedVideoAdRewarded, &QVIronSourceImplementation::RewardedVideoAdRewardedEvent);
    on(e.rewardedVideoAdShowFailed, &QVIronSourceImplementation::RewardedVideoAdShowFailedEvent);
}

void QVIronSourceImplementation::onDestroy() {
    subscriptions_.cancelAll();
}

void QVIronSourceImplementation::onApplicationPause(bool paused) {
    sdk().onApplicationPause(paused);
}

void QVIronSourceImplementation::InitializeAdNetwork() {
    // The key is copied here, so settings applied later reach the SDK only through another
    // InitializeAdNetwork.
    appKey = appKeyAndroid;
    engine::MediationSdk& mediation = sdk();
    // Consent is set before init, so that the SDK already has the answer when it starts.
    mediation.setConsent(storedUserConsent(*platform().prefs));
    mediation.init(appKey);
    mediation.validateIntegration();
}

void QVIronSourceImplementation::RequestBanner() {
    // When the game shows no ads, the request ends here without a call to the SDK or a report.
    // DestroyBanner has no such condition.
    if (QVGame::Instance().showAds()) {
        sdk().loadBanner(engine::kSmartBannerSize, bannerPosition);
    }
}

void QVIronSourceImplementation::DestroyBanner() {
    sdk().destroyBanner();
}

void QVIronSourceImplementation::RequestInterstitial() {
    // Only an open request stops a new one. With an interstitial already loaded, the call loads
    // again and interstitialLoaded is false until the next ready event.
    if (interstitialRequested) {
        return;
    }
    QV::Log("IronSource Interstitial Requested");
    sdk().loadInterstitial();
    interstitialRequested = true;
    interstitialLoaded = false;
}

void QVIronSourceImplementation::ShowInterstitialAd() {
    QV::Log("IronSource Interstitial Show");
    sdk().showInterstitial();
    interstitialRequested = false;
    interstitialLoaded = false;
}

void QVIronSourceImplementation::RequestVideoAd() {
    if (videoRequested) {
        return;
    }
    // Only marked: the SDK announces rewarded videos by itself.
    QV::Log("IronSource Video Requested");
    videoRequested = true;
    videoLoaded = false;
}

void QVIronSourceImplementation::ShowVideoAd() {
    QV::Log("IronSource Video Show");
    // Set before the SDK is called, so that a failure delivered during the call still finds the
    // flag and is reported.
    videoShowing = true;
    sdk().showRewardedVideo();
    videoRequested = false;
    videoLoaded = false;
}

void QVIronSourceImplementation::InterstitialAdReadyEvent() {
    QV::Log("IronSource Interstitial Loaded");
    interstitialRequested = false;
    interstitialLoaded = true;
    report(InterstitialLoaded);
}

// A failed load closes the request, which lets the next RequestInterstitial through its guard.
void QVIronSourceImplementation::InterstitialAdLoadFailedEvent(const engine::AdError& /*error*/) {
    QV::Log("IronSource Interstitial Failed");
    interstitialRequested = false;
    interstitialLoaded = false;
    report(InterstitialFailed);
}

void QVIronSourceImplementation::InterstitialAdClosedEvent() {
    interstitialRequested = false;
    interstitialLoaded = false;
    report(InterstitialCompleted);
}

// The report waits for the SDK's word that the show succeeded; ShowInterstitialAd itself reports
// nothing.
void QVIronSourceImplementation::InterstitialAdShowSucceededEvent() {
    report(InterstitialShown);
}

void QVIronSourceImplementation::RewardedVideoAdOpenedEvent() {
    report(VideoAdShown);
}

// The SDK sends this with or without an open request, and it is reported either way. Both answers
// close the request: true leaves videoLoaded set, false clears it and counts as a failed load.
void QVIronSourceImplementation::RewardedVideoAvailabilityChangedEvent(bool available) {
    if (available) {
        QV::Log("IronSource Video Loaded");
        videoRequested = false;
        videoLoaded = true;
        report(VideoAdLoaded);
    } else {
        QV::Log("IronSource Video Failed");
        videoRequested = false;
        videoLoaded = false;
        report(VideoAdFailed);
    }
}

void QVIronSourceImplementation::RewardedVideoAdRewardedEvent(const std::string& /*placement*/) {
    // Cleared before the report, so the close that follows a reward stays silent: opened,
    // rewarded, closed gives VideoAdShown and VideoAdCompleted, while opened, closed gives
    // VideoAdShown and VideoAdNotCompleted.
    videoShowing = false;
    // The flags stay: they were cleared at the show, and the hub may have asked again since.
    report(VideoAdCompleted);
}

// The SDK closes every shown video, watched or not; one closed (or failed) before its reward
// is reported, once.
void QVIronSourceImplementation::RewardedVideoAdClosedEvent() {
    // Reads and clears the flag in one step, so a close and a show failure for the same video give
    // one report between them.
    if (!std::exchange(videoShowing, false)) {
        return;
    }
    report(VideoAdNotCompleted);
}

void QVIronSourceImplementation::RewardedVideoAdShowFailedEvent(const engine::AdError& /*error*/) {
    RewardedVideoAdClosedEvent();
}

}  // namespace tiffinora
