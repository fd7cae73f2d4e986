#pragma once

#include <cstdint>
#include <string>

namespace engine {
class PreferencesStore;
}  // namespace engine

namespace tiffinora {

// One catalog item. Its only persisted datum, the lock, lives in the preferences store under
// id + "_" + itemName as "True" or "False" (a missing entry reads "True"), never in the
// object: a copy of an item reads and writes the same lock. The store is the one the item
// was made with (its catalog's builder hands it the scene's), so an item reads no global.
class BaseItem {
  public:
    enum class CurrencyType : std::int32_t { Default = 0, XP = 1, Coins = 2, Gems = 3 };

    std::string id;
    std::string itemName;
    CurrencyType currencyType = CurrencyType::Default;
    float price = 0;
    // Where the lock lives; none: the item reads locked and writes nothing.
    engine::PreferencesStore* store = nullptr;

    // An item with empty fields; touches no stored state.
    BaseItem() = default;
    // Sets the fields, then writes `isLocked` into `store` under the write rule below.
    BaseItem(std::string id, std::string itemName, CurrencyType currencyType, float price, bool isLocked,
             engine::PreferencesStore* store);

    std::string lockKey() const { return id + "_" + itemName; }

    // True exactly when the stored text is "True".
    bool isLocked() const;
    // Unlocking stores "False". Locking stores "True" only while the stored text still is
    // "True" (or missing): an unlocked item is never locked again. Not const: the lock is the
    // item's state, though the store keeps it.
    void setIsLocked(bool value);
};

}  // namespace tiffinora
