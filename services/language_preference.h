#pragma once

#include <string>
#include <string_view>

#include "platform/scene/event.h"

namespace engine {
class PreferencesStore;
class Scene;
}  // namespace engine

namespace tiffinora {

// The language a grown-up picked in the corner: "auto" (the system's, the default) or a
// shipped language's code, stored under "language". The game plays in it from the moment it
// is picked (whoever owns the translator hears LanguagePicked and switches, then the shown
// texts are translated again), and in every later run; a language given on the command line
// (app.language) wins over it.
class LanguagePreference {
  public:
    static constexpr std::string_view kKey = "language";
    static constexpr std::string_view kAutomatic = "auto";

    static std::string stored(const engine::PreferencesStore& prefs);
    // Stores `language` and fires the scene's LanguagePicked with it.
    static void pick(engine::Scene& scene, std::string language);

    using PickedEvent = engine::Event<LanguagePreference, const std::string&>;
    // Kept per scene, so a scene's listeners go with it.
    static PickedEvent& LanguagePicked(engine::Scene& scene);

  private:
    struct Statics {
        PickedEvent picked;
    };
};

}  // namespace tiffinora
