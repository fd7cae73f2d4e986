#pragma once

#include "game/catalog.h"

namespace tiffinora {

// Builds the catalogs: 82 items in 13 categories. Each call makes the items anew and
// re-applies every item's initial lock to the store under BaseItem's write rule, so an item
// the player unlocked stays unlocked. Writes are left to the store's end-of-frame commit.
class DataProvider {
  public:
    DataProvider() = delete;

    static Catalog GetLunchboxDictionary();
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
