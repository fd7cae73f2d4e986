/*
 * Counts who still listens to the mediation SDK's events, and hands a result to the oldest waiting
 * show.
 */
#include "tests/support/fake_ad_services.h"

namespace tiffinora::testing {

std::size_t RecordingMediationSdk::subscriberCount() const {
    const engine::MediationSdkEvents& e = events_;
    // Adds up the events one by one, so an event added to the struct must be added here too, or
    // its subscribers go uncounted.
    return e.interstitialAdReady.subscriberCount() + e.interstitialAdLoadFailed.subscriberCount() +
           e.interstitialAdShowSucceeded.subscriberCount() + e.interstitialAdShowFailed.subscriberCount() +
           e.interstitialAdClicked.subscriberCount() + e.interstitialAdOpened.subscriberCount() +
           e.interstitialAdClosed.subscriberCount() + e.rewardedVideoAdOpened.subscriberCount() +
           e.rewardedVideoAdClosed.subscriberCount() + e.rewardedVideoAvailabilityChanged.subscriberCount() +
           e.rewardedVideoAdStarted.subscriberCount() + e.rewardedVideoAdEnded.subscriberCount() +
           e.rewardedVideoAdRewarded.subscriberCount() + e.rewardedVideoAdShowFailed.subscriberCount();
}

void RecordingVendorAdService::finishShow(engine::ShowResult result) {
    if (pendingResults.empty()) {
        return;
    }
    // Taken off the queue before it runs, so a callback that shows another ad or answers one finds
    // only the shows still waiting.
    const ResultCallback callback = std::move(pendingResults.front());
    pendingResults.pop_front();
    if (callback) {
        callback(result);
    }
}

}  // namespace tiffinora::testing
