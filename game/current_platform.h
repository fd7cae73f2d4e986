#pragma once

namespace engine {
class ConsoleLog;
class PreferencesStore;
}  // namespace engine

namespace tiffinora {

// The platform of the current scene, for code that runs outside any behaviour (static
// lookups such as QVGame's flags): its one route to the log and the store. Catalog items keep
// the store they were built with instead.
// Behaviours use platform(). Null only while there is no scene; a scene's platform services are never
// null (engine::Platform).
engine::ConsoleLog* currentLog();
engine::PreferencesStore* currentPrefs();

}  // namespace tiffinora
