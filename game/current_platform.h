#pragma once

#include "platform/os/console_log.h"
#include "platform/scene/scene.h"

namespace tiffinora {

// The services of the current scene, for code that runs outside any behaviour (static
// lookups, plain records such as catalog items). Null when there is no scene or the driver
// provides no such service; callers then skip what needs it.
inline engine::ConsoleLog* currentLog() {
    engine::Scene* scene = engine::Scene::current();
    return scene != nullptr ? scene->platform().log : nullptr;
}

inline engine::PreferencesStore* currentPrefs() {
    engine::Scene* scene = engine::Scene::current();
    return scene != nullptr ? scene->platform().prefs : nullptr;
}

}  // namespace tiffinora
