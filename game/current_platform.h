#pragma once

#include "platform/os/console_log.h"
#include "platform/scene/scene.h"

namespace tiffinora {

// The platform of the current scene, for code that runs outside any behaviour (static
// lookups such as QVGame's flags): its one route to the log and the store. Catalog items keep
// the store they were built with instead.
// Behaviours use platform(). Null only while there is no scene; a scene's platform services are never
// null (engine::Platform).
inline engine::ConsoleLog* currentLog() {
    engine::Scene* scene = engine::Scene::current();
    return scene != nullptr ? scene->platform().log : nullptr;
}

inline engine::PreferencesStore* currentPrefs() {
    engine::Scene* scene = engine::Scene::current();
    return scene != nullptr ? scene->platform().prefs : nullptr;
}

}  // namespace tiffinora
