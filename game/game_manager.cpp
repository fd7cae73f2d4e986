/*
 * Keeps one tagged manager alive across scene loads, builds its catalogs on creation and finds
 * them again by category word. foodCatalogs runs parallel to foodCategories, so the table must be
 * in place before onCreate() and stay unchanged after it. Pausing sets a flag and the scene's time
 * scale together.
 */
#include "game/game_manager.h"

#include "game/data_provider.h"
#include "game/player.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene.h"

namespace tiffinora {

void GameManager::onCreate() {
    // The count includes this object, so 1 means it is alone.
    if (scene().countWithTag(kTag) < 2) {
        scene().keepAlive(object());
    } else {
        // A duplicate from a later scene load. It goes at the end of the frame; until then the
        // steps below still run on it, as its catalogs are harmless.
        scene().destroy(object());
    }
    // With a duplicate loaded, the manager found here may be another object than this one.
    if (const engine::Ref<GameManager> single = Instance()) {
        single->isSoundPaused = false;
    }
    engine::PreferencesStore* store = platform().prefs;
    lunchboxDictionary = DataProvider::GetLunchboxDictionary(store);
    foodCatalogs = DataProvider::GetFoodCatalogs(store, foodCategories);
}

void GameManager::onDestroy() {
    if (scene().countWithTag(kTag) == 0) {
        setApplicationIsQuitting(true);
    }
}

std::optional<std::size_t> GameManager::foodCatalogIndex(std::string_view word) const {
    const std::optional<std::size_t> index = foodCategoryIndex(foodCategories, word);
    // Before onCreate() foodCatalogs is empty, so even a known word gives nothing instead of an
    // index past the end.
    return index && *index < foodCatalogs.size() ? index : std::nullopt;
}

Catalog* GameManager::foodCatalog(std::string_view word) {
    const std::optional<std::size_t> index = foodCatalogIndex(word);
    return index ? &foodCatalogs[*index] : nullptr;
}

const Catalog* GameManager::foodCatalog(std::string_view word) const {
    const std::optional<std::size_t> index = foodCatalogIndex(word);
    return index ? &foodCatalogs[*index] : nullptr;
}

void GameManager::PauseGame() {
    isPaused = true;
    scene().setTimeScale(0);
}

void GameManager::UnPauseGame() {
    isPaused = false;
    // Resuming sets the scale to 1, whatever it was before the pause.
    scene().setTimeScale(1);
}

void GameManager::visitRefs(engine::RefVisitor& visitor) {
    visitor(player);
}

const engine::OperationTable& GameManager::operations() const {
    static const engine::OperationTable table = engine::OperationTable()
                                                    .add("PauseGame", &GameManager::PauseGame)
                                                    .add("UnPauseGame", &GameManager::UnPauseGame);
    return table;
}

}  // namespace tiffinora
