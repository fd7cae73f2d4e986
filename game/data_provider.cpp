/*
 * Turns catalog rules into lists of items. The getters named after food look up their category's
 * row in the game's table and, like GetFoodCatalogs(), end in GetCatalog(), which numbers and
 * names the items and applies their starting locks. The lock key is built from id and itemName, so
 * changing an item word or a naming rule leaves the locks saved under the old keys unread.
 */
#include "game/data_provider.h"

#include <string>

namespace tiffinora {

namespace {

// Gives the lock keys "1_Lunchbox1" to "4_Lunchbox4", with item 1 starting unlocked.
constexpr CatalogRule kLunchboxes{"Lunchbox", ItemNaming::WordAndId, kLunchboxShapeCount, 1};

// The catalog of the game's category `word`; every word asked for here is one of its rows.
Catalog gameCatalog(std::string_view word, engine::PreferencesStore* store) {
    const FoodCategoryTable game = gameFoodCategories();
    // The index is used without a test, so `word` must name a row of the game's table.
    return DataProvider::GetCatalog(game[*foodCategoryIndex(game, word)].items, store);
}

}  // namespace

Catalog DataProvider::GetCatalog(const CatalogRule& rule, engine::PreferencesStore* store) {
    Catalog catalog;
    for (int number = 1; number <= rule.count; ++number) {
        const std::string id = std::to_string(number);
        BaseItem item;
        item.id = id;
        item.itemName = std::string(rule.itemWord) + (rule.naming == ItemNaming::WordAndId ? id : "");
        item.currencyType = BaseItem::CurrencyType::Default;
        item.price = 0;
        item.store = store;
        // Comes after id, itemName and store are set, because the key needs the first two and the
        // write needs the third. With unlocked = 1, item 1 passes false and stores "False", while
        // item 2 passes true and keeps an earlier unlock.
        item.setIsLocked(number > rule.unlocked);
        catalog.add(std::move(item));
    }
    return catalog;
}

std::vector<Catalog> DataProvider::GetFoodCatalogs(engine::PreferencesStore* store,
                                                   FoodCategoryTable categories) {
    std::vector<Catalog> catalogs;
    catalogs.reserve(categories.size());
    for (const FoodCategory& category : categories) {
        // Catalog i belongs to row i, and GameManager relies on this when it uses a row's index to
        // pick a catalog.
        catalogs.push_back(GetCatalog(category.items, store));
    }
    return catalogs;
}

Catalog DataProvider::GetLunchboxDictionary(engine::PreferencesStore* store) {
    return GetCatalog(kLunchboxes, store);
}
Catalog DataProvider::GetBurgersDictionary(engine::PreferencesStore* store) {
    return gameCatalog("Burgers", store);
}
Catalog DataProvider::GetChipsDictionary(engine::PreferencesStore* store) {
    return gameCatalog("Chips", store);
}
Catalog DataProvider::GetHotdogsDictionary(engine::PreferencesStore* store) {
    return gameCatalog("Hotdogs", store);
}
Catalog DataProvider::GetKetchupsDictionary(engine::PreferencesStore* store) {
    return gameCatalog("Ketchups", store);
}
Catalog DataProvider::GetSandwichesDictionary(engine::PreferencesStore* store) {
    return gameCatalog("Sandwiches", store);
}
Catalog DataProvider::GetAdonsDictionary(engine::PreferencesStore* store) {
    return gameCatalog("Adons", store);
}
Catalog DataProvider::GetChocolatesDictionary(engine::PreferencesStore* store) {
    return gameCatalog("Chocolates", store);
}
Catalog DataProvider::GetCookiesDictionary(engine::PreferencesStore* store) {
    return gameCatalog("Cookies", store);
}
Catalog DataProvider::GetCupcakesDictionary(engine::PreferencesStore* store) {
    return gameCatalog("Cupcakes", store);
}
Catalog DataProvider::GetDonutsDictionary(engine::PreferencesStore* store) {
    return gameCatalog("Donuts", store);
}
Catalog DataProvider::GetSpoonsDictionary(engine::PreferencesStore* store) {
    return gameCatalog("Spoons", store);
}
Catalog DataProvider::GetMilkDictionary(engine::PreferencesStore* store) {
    return gameCatalog("Milk", store);
}

}  // namespace tiffinora
