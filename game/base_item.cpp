/*
 * Goes to the store from currentPrefs() on each read and write of the lock. Without a store an
 * item reads as locked and a write is dropped.
 */
#include "game/base_item.h"

#include "game/current_platform.h"
#include "platform/storage/preferences_store.h"

namespace tiffinora {

namespace {
constexpr std::string_view kLocked = "True";
constexpr std::string_view kUnlocked = "False";
}  // namespace

BaseItem::BaseItem(std::string id, std::string itemName, CurrencyType currencyType, float price,
                   bool isLocked)
    : id(std::move(id)), itemName(std::move(itemName)), currencyType(currencyType), price(price) {
    setIsLocked(isLocked);
}

bool BaseItem::isLocked() const {
    const engine::PreferencesStore* prefs = currentPrefs();
    return prefs == nullptr || prefs->getString(lockKey(), kLocked) == kLocked;
}

void BaseItem::setIsLocked(bool value) {
    engine::PreferencesStore* prefs = currentPrefs();
    if (prefs == nullptr) {
        return;
    }
    const std::string key = lockKey();
    // A missing entry reads as kLocked, so the first lock writes "True"; after an unlock the text
    // is "False", and constructing the item again as locked leaves it so.
    if (!value) {
        prefs->setString(key, kUnlocked);
    } else if (prefs->getString(key, kLocked) == kLocked) {
        prefs->setString(key, kLocked);
    }
}

}  // namespace tiffinora
