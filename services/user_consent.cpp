/*
 * Stores consent as an integer; a missing key reads as 0 and so counts as no consent.
 */
#include "services/user_consent.h"

#include "platform/storage/preferences_store.h"

namespace tiffinora {

bool storedUserConsent(const engine::PreferencesStore& prefs) {
    return prefs.getInt(kUserConsentKey, 0) == 1;
}

void storeUserConsent(engine::PreferencesStore& prefs, bool consent) {
    prefs.setInt(kUserConsentKey, consent ? 1 : 0);
}

}  // namespace tiffinora
