#pragma once

#include <cstdint>
#include <string>

namespace tiffinora {

// One catalog item. Its only persisted datum, the lock, lives in the preferences store under
// id + "_" + itemName as "True" or "False" (a missing entry reads "True"), never in the
// object: a copy of an item reads and writes the same lock.
class BaseItem {
  public:
    enum class CurrencyType : std::int32_t { Default = 0, XP = 1, Coins = 2, Gems = 3 };

    std::string id;
    std::string itemName;
    CurrencyType currencyType = CurrencyType::Default;
    float price = 0;

    // An item with empty fields; touches no stored state.
    BaseItem() = default;
    // Sets the fields, then writes `isLocked` under the write rule below.
    BaseItem(std::string id, std::string itemName, CurrencyType currencyType, float price, bool isLocked);

    std::string lockKey() const { return id + "_" + itemName; }

    // True exactly when the stored text is "True".
    bool isLocked() const;
    // Unlocking stores "False". Locking stores "True" only while the stored text still is
    // "True" (or missing): an unlocked item is never locked again. Not const: the lock is the
    // item's state, though the store keeps it.
    void setIsLocked(bool value);
};

}  // namespace tiffinora
