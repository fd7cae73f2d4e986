/*
 * Keeps the picked language in the preferences and tells the scene's listeners about each new
 * pick.
 */
#include "services/language_preference.h"

#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/storage/preferences_store.h"

namespace tiffinora {

std::string LanguagePreference::stored(const engine::PreferencesStore& prefs) {
    const std::string language = prefs.getString(kKey, std::string(kAutomatic));
    // An empty stored value counts as no pick.
    return language.empty() ? std::string(kAutomatic) : language;
}

void LanguagePreference::pick(engine::Scene& scene, std::string language) {
    // Stored before the event fires, so a listener that calls stored() already reads the new pick.
    scene.platform().prefs->setString(kKey, language);
    LanguagePicked(scene).fire(language);
}

LanguagePreference::PickedEvent& LanguagePreference::LanguagePicked(engine::Scene& scene) {
    return scene.statics<Statics>().picked;
}

}  // namespace tiffinora
