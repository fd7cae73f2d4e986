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

BaseItem* Catalog::find(std::string_view id) {
    const auto it =
        std::find_if(items_.begin(), items_.end(), [id](const BaseItem& item) { return item.id == id; });
    return it == items_.end() ? nullptr : &*it;
}

const BaseItem* Catalog::find(std::string_view id) const {
    return const_cast<Catalog*>(this)->find(id);
}

}  // namespace tiffinora
