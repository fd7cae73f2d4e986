#include "ads/qv_ombrix_ads_implementation.h"

#include "hub/qv_utilities.h"
#include "platform/ads/ad_services.h"
#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "services/qv.h"

namespace tiffinora {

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
    const QVUtilities* services = hub();
    service().setMetaData("gdpr", "consent",
                          services != nullptr && services->USERCONSENT() ? "true" : "false");
    service().initialize(ANDROIDID, TEST_MODE);
    startRoutine(OmbrixAdsCheckLoop());
}

engine::Routine QVOmbrixAdsImplementation::OmbrixAdsCheckLoop() {
    for (;;) {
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
        if (videoForced) {
            QV::Log("Ombrix Video Forced Show");
            ads.show(rewardedVideoPlacementString, resultCallback());
        } else {
            QV::Log("Ombrix Video Loaded");
            if (QVUtilities* services = hub()) {
                services->VideoAdLoadSuccess(this);
            }
        }
        return;
    }
    timeOut += 0.1f;
    if (timeOut >= kTimeOutSeconds) {
        QV::Log("Ombrix Video Failed Timed Out");
        videoRequested = true;  // the request stays open: the poll goes on
        videoLoaded = false;
        videoForced = false;
        timeOut = 0;
        if (QVUtilities* services = hub()) {
            services->VideoAdLoadFailed(this);
        }
    }
}

void QVOmbrixAdsImplementation::pollInterstitial(engine::VendorAdService& ads) {
    interstitialLoaded = ads.isReady(videoPlacementString);
    if (interstitialLoaded) {
        timeOutInterstitial = 0;
        interstitialRequested = false;
        interstitialLoaded = true;
        QV::Log("Ombrix Interstitial Loaded");
        if (QVUtilities* services = hub()) {
            services->InterstitialLoadSuccess(this);
        }
        return;
    }
    timeOutInterstitial += 0.1f;
    if (timeOutInterstitial >= kTimeOutSeconds) {
        QV::Log("Ombrix Interstitial Failed Timed Out");
        timeOutInterstitial = 0;
        interstitialRequested = true;
        interstitialLoaded = false;
        if (QVUtilities* services = hub()) {
            services->InterstitialLoadFailed(this);
        }
    }
}

void QVOmbrixAdsImplementation::RequestVideoAd() {
    if (videoRequested) {
        return;
    }
    QV::Log("OmbrixAds Video Requested");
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
}

void QVOmbrixAdsImplementation::ShowForcedVideoAd() {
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
    // The service gives no word on an interstitial's end; as far as the hub is concerned it
    // is over the moment it is asked to show.
    if (QVUtilities* services = hub()) {
        services->InterstitialCompleted();
    }
}

void QVOmbrixAdsImplementation::HandleShowResult(engine::ShowResult result) {
    if (result != engine::ShowResult::Finished) {
        if (QVUtilities* services = hub()) {
            services->VideoAdNotCompleted(this);
        }
        return;
    }
    QV::Log("Ombrix Ads Video Completed");
    videoRequested = false;
    videoLoaded = false;
    videoForced = false;
    if (QVUtilities* services = hub()) {
        services->VideoAdCompleted(this);
    }
}

}  // namespace tiffinora
