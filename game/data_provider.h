#pragma once

#include <vector>

#include "game/catalog.h"
#include "game/food_categories.h"

namespace tiffinora {

// Builds the catalogs: the lunchbox shapes and one catalog per food category of a table (the
// game's: 82 items in 13 catalogs). Each call makes the items anew and re-applies every item's
// initial lock to the store under BaseItem's write rule, so an item the player unlocked stays
// unlocked. Writes are left to the store's end-of-frame commit.
class DataProvider {
  public:
    DataProvider() = delete;

    // Items 1..rule.count named by the rule; the first rule.unlocked start unlocked.
    static Catalog GetCatalog(const CatalogRule& rule);
    // One catalog per row of `categories`, in the table's order.
    static std::vector<Catalog> GetFoodCatalogs(FoodCategoryTable categories = gameFoodCategories());

    static Catalog GetLunchboxDictionary();
    // The game's categories one by one, as their rows of gameFoodCategories() say.
    static Catalog GetBurgersDictionary();
    static Catalog GetChipsDictionary();
    static Catalog GetHotdogsDictionary();
    static Catalog GetKetchupsDictionary();
    static Catalog GetSandwichesDictionary();
    static Catalog GetAdonsDictionary();
    static Catalog GetChocolatesDictionary();
    static Catalog GetCookiesDictionary();
    static Catalog GetCupcakesDictionary();
    static Catalog GetDonutsDictionary();
    static Catalog GetSpoonsDictionary();
    static Catalog GetMilkDictionary();
};

}  // namespace tiffinora
