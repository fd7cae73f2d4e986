#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalog.h"
#include "game/food_categories.h"
#include "game/singleton.h"

namespace tiffinora {

class Player;

// The game-wide state for the run: the shape and colour the player chose, the item catalogs
// (the lunchbox shapes and one per food category), the pause switch and the corner menu's
// sound switch. The scene carries one, on an object tagged "GameManager", which survives scene
// loads; a later duplicate destroys itself.
class GameManager : public engine::Cloneable<GameManager, Singleton<GameManager>> {
  public:
    static constexpr const char* kTypeName = "GameManager";
    static constexpr const char* kTag = "GameManager";

    // Names of the tapped shape and colour objects ("1".."4"); empty until first chosen.
    std::string lunchboxIndex;
    std::string colorIndex;
    engine::Ref<Player> player;
    Catalog lunchboxDictionary;
    // The food categories the catalogs are built from, set by the scene data before creation.
    FoodCategoryTable foodCategories = gameFoodCategories();
    // One catalog per row of foodCategories, in its order; built on creation.
    std::vector<Catalog> foodCatalogs;
    bool isPaused = false;
    bool isSoundPaused = false;

    // The catalog of the food category `word` ("Burgers"); null when foodCategories has none.
    Catalog* foodCatalog(std::string_view word);
    const Catalog* foodCatalog(std::string_view word) const;

    // The game's categories' catalogs by their own names.
    Catalog* burgersDictionary() { return foodCatalog("Burgers"); }
    Catalog* chipsDictionary() { return foodCatalog("Chips"); }
    Catalog* hotdogsDictionary() { return foodCatalog("Hotdogs"); }
    Catalog* sandwichesDictionary() { return foodCatalog("Sandwiches"); }
    Catalog* adonsDictionary() { return foodCatalog("Adons"); }
    Catalog* chocolatesDictionary() { return foodCatalog("Chocolates"); }
    Catalog* cookiesDictionary() { return foodCatalog("Cookies"); }
    Catalog* cupcakesDictionary() { return foodCatalog("Cupcakes"); }
    Catalog* donutsDictionary() { return foodCatalog("Donuts"); }
    Catalog* spoonsDictionary() { return foodCatalog("Spoons"); }
    Catalog* milkDictionary() { return foodCatalog("Milk"); }
    Catalog* ketchupsDictionary() { return foodCatalog("Ketchups"); }
    const Catalog* burgersDictionary() const { return foodCatalog("Burgers"); }
    const Catalog* chipsDictionary() const { return foodCatalog("Chips"); }
    const Catalog* hotdogsDictionary() const { return foodCatalog("Hotdogs"); }
    const Catalog* sandwichesDictionary() const { return foodCatalog("Sandwiches"); }
    const Catalog* adonsDictionary() const { return foodCatalog("Adons"); }
    const Catalog* chocolatesDictionary() const { return foodCatalog("Chocolates"); }
    const Catalog* cookiesDictionary() const { return foodCatalog("Cookies"); }
    const Catalog* cupcakesDictionary() const { return foodCatalog("Cupcakes"); }
    const Catalog* donutsDictionary() const { return foodCatalog("Donuts"); }
    const Catalog* spoonsDictionary() const { return foodCatalog("Spoons"); }
    const Catalog* milkDictionary() const { return foodCatalog("Milk"); }
    const Catalog* ketchupsDictionary() const { return foodCatalog("Ketchups"); }

    // Freeze and resume everything that runs on game time (the global time scale 0 and 1).
    void PauseGame();
    void UnPauseGame();

    void onCreate() override;
    // Replaces the base's: lookups end only when no tagged game manager is left, so a
    // destroyed duplicate does not stop them while the first one lives.
    void onDestroy() override;
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  private:
    std::optional<std::size_t> foodCatalogIndex(std::string_view word) const;
};

}  // namespace tiffinora
