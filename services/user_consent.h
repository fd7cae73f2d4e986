#pragma once

#include <string_view>

namespace engine {
class PreferencesStore;
}  // namespace engine

namespace tiffinora {

// The player's stored answer to the consent gate, read by the hub and by the ad networks
// when they start.
inline constexpr std::string_view kUserConsentKey = "USERCONSENT";

// The stored consent to personalised ads: true exactly when "USERCONSENT" holds 1.
bool storedUserConsent(const engine::PreferencesStore& prefs);
// Stores the answer as 1 or 0.
void storeUserConsent(engine::PreferencesStore& prefs, bool consent);

}  // namespace tiffinora
