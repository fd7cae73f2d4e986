/*
 * Both lookups ask for the current scene on each call and keep no pointer, so the answer follows a
 * scene change.
 */
#include "game/current_platform.h"

#include "platform/scene/scene.h"

namespace tiffinora {

engine::ConsoleLog* currentLog() {
    engine::Scene* scene = engine::Scene::current();
    return scene != nullptr ? scene->platform().log : nullptr;
}

engine::PreferencesStore* currentPrefs() {
    engine::Scene* scene = engine::Scene::current();
    return scene != nullptr ? scene->platform().prefs : nullptr;
}

}  // namespace tiffinora
