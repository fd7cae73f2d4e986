/*
 * The lock is read from and written to the store on each call, with no copy in the object. The
 * constructor goes through setIsLocked() too, so making an item again cannot undo an unlock.
 */
#include "game/base_item.h"

#include "platform/storage/preferences_store.h"

namespace tiffinora {

namespace {
constexpr std::string_view kLocked = "True";
constexpr std::string_view kUnlocked = "False";
}  // namespace

BaseItem::BaseItem(std::string id, std::string itemName, CurrencyType currencyType, float price,
                   bool isLocked, engine::PreferencesStore* store)
    : id(std::move(id)),
      itemName(std::move(itemName)),
      currencyType(currencyType),
      price(price),
      store(store) {
    setIsLocked(isLocked);
}

bool BaseItem::isLocked() const {
    return store == nullptr || store->getString(lockKey(), kLocked) == kLocked;
}

void BaseItem::setIsLocked(bool value) {
    if (store == nullptr) {
        return;
    }
    const std::string key = lockKey();
    // Unlocking writes without looking. Locking reads first: a missing entry reads as kLocked and
    // gets created, a stored "False" stays.
    if (!value) {
        store->setString(key, kUnlocked);
    } else if (store->getString(key, kLocked) == kLocked) {
        store->setString(key, kLocked);
    }
}

}  // namespace tiffinora
