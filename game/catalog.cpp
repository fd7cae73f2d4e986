/*
 * Both find() overloads share one linear scan. Adding can move the vector's storage, so a pointer
 * from find() must not be kept across add().
 */
#include "game/catalog.h"

#include <algorithm>

namespace tiffinora {

bool Catalog::add(BaseItem item) {
    if (contains(item.id)) {
        return false;
    }
    items_.push_back(std::move(item));
    return true;
}

// The return type is deduced, so this definition must stay above the find() overloads.
template <class Items>
auto* Catalog::findIn(Items& items, std::string_view id) {
    const auto it =
        std::find_if(items.begin(), items.end(), [id](const BaseItem& item) { return item.id == id; });
    return it == items.end() ? nullptr : &*it;
}

BaseItem* Catalog::find(std::string_view id) {
    return findIn(items_, id);
}

const BaseItem* Catalog::find(std::string_view id) const {
    return findIn(items_, id);
}

}  // namespace tiffinora
