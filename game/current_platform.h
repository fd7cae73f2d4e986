#pragma once

namespace engine {
class ConsoleLog;
class PreferencesStore;
}  // namespace engine

namespace tiffinora {

// The platform of the current scene, for code that runs outside any behaviour (static
// lookups, plain records such as catalog items): its one route to the log and the store.
// Behaviours use platform(). Null only while there is no scene; a scene's platform services are never
// null (engine::Platform).
engine::ConsoleLog* currentLog();
engine::PreferencesStore* currentPrefs();

}  // namespace tiffinora
