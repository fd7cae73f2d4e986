#include "game/data_provider.h"

#include <string>

namespace tiffinora {

namespace {

// How a category names its items in their lock keys: one word for all ("Burger"), or the
// word followed by the id ("Lunchbox2", "adon12").
enum class Naming { SameWord, WordAndId };

// Items 1..count; the first `unlocked` of them start unlocked.
Catalog buildCatalog(const char* word, Naming naming, int count, int unlocked) {
    Catalog catalog;
    for (int number = 1; number <= count; ++number) {
        const std::string id = std::to_string(number);
        BaseItem item;
        item.id = id;
        item.itemName = naming == Naming::WordAndId ? word + id : std::string(word);
        item.currencyType = BaseItem::CurrencyType::Default;
        item.price = 0;
        item.setIsLocked(number > unlocked);
        catalog.add(std::move(item));
    }
    return catalog;
}

}  // namespace

Catalog DataProvider::GetLunchboxDictionary() {
    return buildCatalog("Lunchbox", Naming::WordAndId, 4, 1);
}
Catalog DataProvider::GetBurgersDictionary() {
    return buildCatalog("Burger", Naming::SameWord, 4, 1);
}
Catalog DataProvider::GetChipsDictionary() {
    return buildCatalog("Chips", Naming::SameWord, 6, 2);
}
Catalog DataProvider::GetHotdogsDictionary() {
    return buildCatalog("Dog", Naming::SameWord, 4, 1);
}
Catalog DataProvider::GetKetchupsDictionary() {
    return buildCatalog("Ketchup", Naming::SameWord, 6, 2);
}
Catalog DataProvider::GetSandwichesDictionary() {
    return buildCatalog("Sandwich", Naming::SameWord, 4, 1);
}
Catalog DataProvider::GetAdonsDictionary() {
    return buildCatalog("adon", Naming::WordAndId, 12, 3);
}
Catalog DataProvider::GetChocolatesDictionary() {
    return buildCatalog("Chocolates", Naming::SameWord, 12, 3);
}
Catalog DataProvider::GetCookiesDictionary() {
    return buildCatalog("Cookies", Naming::SameWord, 4, 1);
}
Catalog DataProvider::GetCupcakesDictionary() {
    return buildCatalog("Cupcakes", Naming::SameWord, 8, 2);
}
Catalog DataProvider::GetDonutsDictionary() {
    return buildCatalog("Donuts", Naming::SameWord, 8, 2);
}
Catalog DataProvider::GetSpoonsDictionary() {
    return buildCatalog("Spoon", Naming::SameWord, 4, 1);
}
Catalog DataProvider::GetMilkDictionary() {
    return buildCatalog("Milk", Naming::SameWord, 6, 2);
}

}  // namespace tiffinora
