/*
 * Expands catalog rules into lists of numbered items. The lunchbox getter passes the rule kept
 * here, while a single-category getter finds its row in the game's table by word and passes that
 * row's rule; both end in GetCatalog. GetFoodCatalogs does the same for a whole table, so catalog
 * i belongs to row i. Nothing is cached between calls.
 */
#include "game/data_provider.h"

#include <string>

namespace tiffinora {

namespace {

// Items come out as "Lunchbox1" to "Lunchbox4", and only the first starts unlocked.
constexpr CatalogRule kLunchboxes{"Lunchbox", ItemNaming::WordAndId, kLunchboxShapeCount, 1};

// The catalog of the game's category `word`; every word asked for here is one of its rows.
Catalog gameCatalog(std::string_view word) {
    const FoodCategoryTable game = gameFoodCategories();
    return DataProvider::GetCatalog(game[*foodCategoryIndex(game, word)].items);
}

}  // namespace

Catalog DataProvider::GetCatalog(const CatalogRule& rule) {
    Catalog catalog;
    for (int number = 1; number <= rule.count; ++number) {
        const std::string id = std::to_string(number);
        BaseItem item;
        // The id and name go in before setIsLocked, since the lock key is made from both.
        item.id = id;
        item.itemName = std::string(rule.itemWord) + (rule.naming == ItemNaming::WordAndId ? id : "");
        item.currencyType = BaseItem::CurrencyType::Default;
        item.price = 0;
        // With unlocked = 1, item 1 gives 1 > 1 and starts open, while item 2 gives 2 > 1 and
        // starts locked; unlocked = 0 locks the whole catalog.
        item.setIsLocked(number > rule.unlocked);
        catalog.add(std::move(item));
    }
    return catalog;
}

std::vector<Catalog> DataProvider::GetFoodCatalogs(FoodCategoryTable categories) {
    std::vector<Catalog> catalogs;
    catalogs.reserve(categories.size());
    for (const FoodCategory& category : categories) {
        catalogs.push_back(GetCatalog(category.items));
    }
    return catalogs;
}

Catalog DataProvider::GetLunchboxDictionary() {
    return GetCatalog(kLunchboxes);
}
Catalog DataProvider::GetBurgersDictionary() {
    return gameCatalog("Burgers");
}
Catalog DataProvider::GetChipsDictionary() {
    return gameCatalog("Chips");
}
Catalog DataProvider::GetHotdogsDictionary() {
    return gameCatalog("Hotdogs");
}
Catalog DataProvider::GetKetchupsDictionary() {
    return gameCatalog("Ketchups");
}
Catalog DataProvider::GetSandwichesDictionary() {
    return gameCatalog("Sandwiches");
}
Catalog DataProvider::GetAdonsDictionary() {
    return gameCatalog("Adons");
}
Catalog DataProvider::GetChocolatesDictionary() {
    return gameCatalog("Chocolates");
}
Catalog DataProvider::GetCookiesDictionary() {
    return gameCatalog("Cookies");
}
Catalog DataProvider::GetCupcakesDictionary() {
    return gameCatalog("Cupcakes");
}
Catalog DataProvider::GetDonutsDictionary() {
    return gameCatalog("Donuts");
}
Catalog DataProvider::GetSpoonsDictionary() {
    return gameCatalog("Spoons");
}
Catalog DataProvider::GetMilkDictionary() {
    return gameCatalog("Milk");
}

}  // namespace tiffinora
