/*
 * Keeps requests as flags and lets a coroutine find out when their placements are ready.
 * InitializeAdNetwork starts the service and that loop; without the loop a request would stay open
 * with no report. Each poll either closes a request with a report or ages it towards its time-out.
 * Shows go straight to the service: a video's outcome comes back through a callback, while an
 * interstitial is reported shown and completed at once.
 */
#include "ads/qv_ombrix_ads_implementation.h"

#include <fmt/format.h>

#include "platform/ads/ad_services.h"
#include "platform/platform.h"
#include "services/qv.h"
#include "services/settings_reader.h"
#include "services/user_consent.h"

namespace tiffinora {

namespace {
constexpr std::string_view kAndroidGameIdDefault = "4173025";
constexpr std::string_view kIosGameIdDefault = "4173024";
}  // namespace

// The line break inside the raw string is plain JSON whitespace. testMode is true here although
// TEST_MODE starts false, so test mode comes from the settings and not from the class.
std::string QVOmbrixAdsImplementation::settingsJson() {
    return fmt::format(R"("ombrixAds": {{ "androidGameId": {}, "iosGameId": {}, "testMode": true,
              "rewardedVideoPlacement": "rewardedVideo", "videoPlacement": "video" }})",
                       jsonText(kAndroidGameIdDefault), jsonText(kIosGameIdDefault));
}

// The game id and test mode count only if set before InitializeAdNetwork, which hands them over;
// the placements are read at each poll and show.
void QVOmbrixAdsImplementation::applySettings(const engine::Settings& settings, engine::ConsoleLog& log) {
    const SettingsReader read(settings, log);
    read.text(kAndroidGameIdKey, &ANDROIDID);
    read.text(kIosGameIdKey, &IOSID);
    read.flag(kTestModeKey, &TEST_MODE);
    read.text(kRewardedVideoPlacementKey, &rewardedVideoPlacementString);
    read.text(kVideoPlacementKey, &videoPlacementString);
}

engine::VendorAdService& QVOmbrixAdsImplementation::service() const {
    return *platform().ads->vendor;
}

engine::VendorAdService::ResultCallback QVOmbrixAdsImplementation::resultCallback() {
    return [self = engine::Ref<QVOmbrixAdsImplementation>(this)](engine::ShowResult result) {
        if (QVOmbrixAdsImplementation* adapter = self.get()) {
            adapter->HandleShowResult(result);
        }
    };
}

void QVOmbrixAdsImplementation::InitializeAdNetwork() {
    // Sent before initialize, so that the service starts with the consent known. The value travels
    // as text, "true" or "false".
    service().setMetaData("gdpr", "consent", storedUserConsent(*platform().prefs) ? "true" : "false");
    service().initialize(ANDROIDID, TEST_MODE);
    // Each call starts a loop of its own, so one call is expected: two loops would step the
    // counters twice per interval and halve the time-out.
    startRoutine(OmbrixAdsCheckLoop());
}

engine::Routine QVOmbrixAdsImplementation::OmbrixAdsCheckLoop() {
    for (;;) {
        // Waiting comes first, so a request is never answered inside the call that makes it.
        co_await engine::wait::seconds(kPollSeconds);
        engine::VendorAdService& ads = service();
        if (videoRequested) {
            pollVideo(ads);
        }
        if (interstitialRequested) {
            pollInterstitial(ads);
        }
    }
}

void QVOmbrixAdsImplementation::pollVideo(engine::VendorAdService& ads) {
    videoLoaded = ads.isReady(rewardedVideoPlacementString);
    if (videoLoaded) {
        timeOut = 0;
        videoRequested = false;
        videoLoaded = true;
        // A forced request skips VideoAdLoaded: the video is shown in the same poll that finds it
        // ready, and the hub hears VideoAdShown instead.
        if (videoForced) {
            QV::Log("Ombrix Video Forced Show");
            ads.show(rewardedVideoPlacementString, resultCallback());
            report(VideoAdShown);
        } else {
            QV::Log("Ombrix Video Loaded");
            report(VideoAdLoaded);
        }
        return;
    }
    timeOut += 0.1f;
    if (timeOut >= kTimeOutSeconds) {
        QV::Log("Ombrix Video Failed Timed Out");
        videoRequested = true;  // the request stays open: the poll goes on
        videoLoaded = false;
        // A forced show that timed out is dropped: if the placement becomes ready later, it is
        // reported as loaded and waits for ShowVideoAd.
        videoForced = false;
        // Counting restarts from zero, so a placement that stays unready gives a failure report
        // about every 4.1 seconds of game time.
        timeOut = 0;
        report(VideoAdFailed);
    }
}

// Works as pollVideo does but without a forced case, and with its own counter, so that a video and
// an interstitial requested at different times age separately.
void QVOmbrixAdsImplementation::pollInterstitial(engine::VendorAdService& ads) {
    interstitialLoaded = ads.isReady(videoPlacementString);
    if (interstitialLoaded) {
        timeOutInterstitial = 0;
        interstitialRequested = false;
        interstitialLoaded = true;
        QV::Log("Ombrix Interstitial Loaded");
        report(InterstitialLoaded);
        return;
    }
    timeOutInterstitial += 0.1f;
    if (timeOutInterstitial >= kTimeOutSeconds) {
        QV::Log("Ombrix Interstitial Failed Timed Out");
        timeOutInterstitial = 0;
        interstitialRequested = true;
        interstitialLoaded = false;
        report(InterstitialFailed);
    }
}

void QVOmbrixAdsImplementation::RequestVideoAd() {
    if (videoRequested) {
        return;
    }
    QV::Log("OmbrixAds Video Requested");
    // Nothing is asked of the service here; the next poll picks the flag up and overwrites
    // videoLoaded with what it finds.
    videoRequested = true;
}

void QVOmbrixAdsImplementation::RequestInterstitial() {
    if (interstitialRequested) {
        return;
    }
    QV::Log("OmbrixAds Interstitial Requested");
    interstitialRequested = true;
}

void QVOmbrixAdsImplementation::ShowVideoAd() {
    QV::Log("OmbrixAds Video Show");
    service().show(rewardedVideoPlacementString, resultCallback());
    videoRequested = false;
    videoLoaded = false;
    report(VideoAdShown);
}

void QVOmbrixAdsImplementation::ShowForcedVideoAd() {
    // Forcing starts only from rest. With a request open or a video loaded the call does nothing,
    // and the ordinary request and show go on.
    if (videoRequested || videoLoaded) {
        return;
    }
    QV::Log("OmbrixAds Video Forced");
    videoForced = true;
    videoRequested = true;
    videoLoaded = false;
}

void QVOmbrixAdsImplementation::ShowInterstitialAd() {
    QV::Log("OmbrixAds Interstitial Show");
    service().show(videoPlacementString);
    interstitialRequested = false;
    interstitialLoaded = false;
    report(InterstitialShown);
    // The service gives no word on an interstitial's end; as far as the hub is concerned it
    // is over the moment it is asked to show, and is reported so.
    report(InterstitialCompleted);
}

void QVOmbrixAdsImplementation::HandleShowResult(engine::ShowResult result) {
    // Results arrive for videos only, since interstitials are shown without a callback. Any result
    // but Finished counts as no reward.
    if (result != engine::ShowResult::Finished) {
        report(VideoAdNotCompleted);
        return;
    }
    QV::Log("Ombrix Ads Video Completed");
    videoRequested = false;
    videoLoaded = false;
    videoForced = false;
    report(VideoAdCompleted);
}

}  // namespace tiffinora
