#pragma once

#include <string_view>

namespace engine {
class PreferencesStore;
class Settings;
}  // namespace engine

namespace tiffinora {

// The player's stored answer to the consent gate, read by the hub and by the ad networks
// when they start.
inline constexpr std::string_view kUserConsentKey = "USERCONSENT";

// The stored consent to personalised ads: true exactly when "USERCONSENT" holds 1.
bool storedUserConsent(const engine::PreferencesStore& prefs);
// Stores the answer as 1 or 0.
void storeUserConsent(engine::PreferencesStore& prefs, bool consent);

// Whether every ad request is marked as directed to children: the setting "ads.childDirected",
// on where the settings do not have it.
inline constexpr std::string_view kChildDirectedAdsKey = "ads.childDirected";
bool childDirectedAds(const engine::Settings& settings);
// Whether the networks may be asked for personalised ads: the stored consent, and never while
// the ads are directed to children.
bool personalisedAdsAllowed(const engine::PreferencesStore& prefs, const engine::Settings& settings);

}  // namespace tiffinora
