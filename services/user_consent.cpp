/*
 * Turns the stored answer and the child-directed setting into one decision: personalised ads need
 * a stored 1 and a setting that is present and false.
 */
#include "services/user_consent.h"

#include "platform/os/settings.h"
#include "platform/storage/preferences_store.h"

namespace tiffinora {

bool storedUserConsent(const engine::PreferencesStore& prefs) {
    // An unanswered question reads as 0, so it counts as a refusal.
    return prefs.getInt(kUserConsentKey, 0) == 1;
}

bool childDirectedAds(const engine::Settings& settings) {
    return !settings.has(kChildDirectedAdsKey) || settings.getBool(kChildDirectedAdsKey);
}

bool personalisedAdsAllowed(const engine::PreferencesStore& prefs, const engine::Settings& settings) {
    return storedUserConsent(prefs) && !childDirectedAds(settings);
}

void storeUserConsent(engine::PreferencesStore& prefs, bool consent) {
    prefs.setInt(kUserConsentKey, consent ? 1 : 0);
}

}  // namespace tiffinora
