/*
 * Reads and writes on/off preferences through the current scene, with the run state kept in that
 * scene's Statics. The first Instance() of a scene tries to write the first-run marker; the
 * getters and setters share readFlag and writeFlag. AllAdsRemoved joins the two sides, storing the
 * switch and then telling the scene's subscribers.
 */
#include "game/qv_game.h"

#include "game/current_platform.h"
#include "platform/scene/scene.h"
#include "platform/storage/preferences_store.h"

namespace tiffinora {

namespace {
constexpr std::string_view kPrefsSetKey = "prefsSet";
constexpr std::string_view kShowAdsKey = "showAds";
constexpr std::string_view kRateClickedKey = "rateClicked";
constexpr std::string_view kSoundEnabledKey = "soundEnabled";
}  // namespace

QVGame::Statics* QVGame::statics() {
    engine::Scene* scene = engine::Scene::current();
    return scene != nullptr ? &scene->statics<Statics>() : nullptr;
}

QVGame& QVGame::Instance() {
    // The record itself holds nothing, so one object serves every run.
    static QVGame record;
    if (Statics* run = statics(); run != nullptr && !run->instanceCreated) {
        // Set before the marker step, so that step is tried once per scene even when it stores
        // nothing.
        run->instanceCreated = true;
        if (!run->IsGameInitialized) {
            InitializeGame();
        }
    }
    return record;
}

void QVGame::InitializeGame() {
    Statics* run = statics();
    engine::PreferencesStore* prefs = currentPrefs();
    // A marker found in the store returns before IsGameInitialized is set, so that flag tells only
    // of a marker written in this run.
    if (run == nullptr || prefs == nullptr || run->IsGameInitialized || prefs->hasKey(kPrefsSetKey)) {
        return;
    }
    prefs->setInt(kPrefsSetKey, 1);
    run->IsGameInitialized = true;
}

bool QVGame::readFlag(std::string_view key, bool fallback) {
    engine::PreferencesStore* prefs = currentPrefs();
    if (prefs == nullptr) {
        return fallback;
    }
    if (!prefs->hasKey(key)) {
        prefs->setInt(key, fallback ? 1 : 0);
    }
    return prefs->getInt(key) == 1;
}

void QVGame::writeFlag(std::string_view key, bool value) {
    if (engine::PreferencesStore* prefs = currentPrefs()) {
        prefs->setInt(key, value ? 1 : 0);
    }
}

bool QVGame::showAds() {
    return readFlag(kShowAdsKey, true);
}
void QVGame::setShowAds(bool value) {
    writeFlag(kShowAdsKey, value);
}
bool QVGame::rateClicked() {
    return readFlag(kRateClickedKey, false);
}
void QVGame::setRateClicked(bool value) {
    writeFlag(kRateClickedKey, value);
}
bool QVGame::soundEnabled() {
    return readFlag(kSoundEnabledKey, true);
}
void QVGame::setSoundEnabled(bool value) {
    writeFlag(kSoundEnabledKey, value);
}

QVGame::AdsRemovedEvent& QVGame::AllAdsRemovedEvent(engine::Scene& scene) {
    // For the current scene this is the same record statics() gives; AllAdsRemoved does not reach
    // subscribers of another scene.
    return scene.statics<Statics>().allAdsRemoved;
}

void QVGame::AllAdsRemoved() {
    // Stored first, so that a subscriber reading showAds() during the event finds the new value.
    Instance().setShowAds(false);
    if (const Statics* run = statics()) {
        run->allAdsRemoved.fire();
    }
}

}  // namespace tiffinora
