#pragma once

#include <vector>

#include "game/catalog.h"
#include "game/food_categories.h"

namespace engine {
class PreferencesStore;
}  // namespace engine

namespace tiffinora {

// Builds the catalogs: the lunchbox shapes and one catalog per food category of a table (the
// game's by default). Each call makes the items anew and re-applies every item's
// initial lock to `store` (the scene's: the items keep it) under BaseItem's write rule, so an
// item the player unlocked stays unlocked. Writes are left to the store's end-of-frame commit.
// Without a store the items are named and numbered only, and read locked.
class DataProvider {
  public:
    DataProvider() = delete;

    // Items 1..rule.count named by the rule; the first rule.unlocked start unlocked.
    static Catalog GetCatalog(const CatalogRule& rule, engine::PreferencesStore* store);
    // One catalog per row of `categories`, in the table's order.
    static std::vector<Catalog> GetFoodCatalogs(engine::PreferencesStore* store,
                                                FoodCategoryTable categories = gameFoodCategories());

    static Catalog GetLunchboxDictionary(engine::PreferencesStore* store);
    // The game's categories one by one, as their rows of gameFoodCategories() say.
    static Catalog GetBurgersDictionary(engine::PreferencesStore* store);
    static Catalog GetChipsDictionary(engine::PreferencesStore* store);
    static Catalog GetHotdogsDictionary(engine::PreferencesStore* store);
    static Catalog GetKetchupsDictionary(engine::PreferencesStore* store);
    static Catalog GetSandwichesDictionary(engine::PreferencesStore* store);
    static Catalog GetAdonsDictionary(engine::PreferencesStore* store);
    static Catalog GetChocolatesDictionary(engine::PreferencesStore* store);
    static Catalog GetCookiesDictionary(engine::PreferencesStore* store);
    static Catalog GetCupcakesDictionary(engine::PreferencesStore* store);
    static Catalog GetDonutsDictionary(engine::PreferencesStore* store);
    static Catalog GetSpoonsDictionary(engine::PreferencesStore* store);
    static Catalog GetMilkDictionary(engine::PreferencesStore* store);
};

}  // namespace tiffinora
