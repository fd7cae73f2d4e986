#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/base_item.h"

namespace tiffinora {

// The items of one category by id, in insertion order (ascending id): panels pair the i-th
// item with the i-th item button, so the order is part of the contract. Looking an id up
// never adds anything; an id that is not there reads as null. A category holds a handful
// of items, so a scan beats any index.
class Catalog {
  public:
    // Adds an item at the end; an id already there is refused (the first one stays).
    bool add(BaseItem item);

    BaseItem* find(std::string_view id);
    const BaseItem* find(std::string_view id) const;
    bool contains(std::string_view id) const { return find(id) != nullptr; }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // The i-th item in insertion order; null past the end (a scene with more item buttons
    // than items).
    const BaseItem* itemAt(std::size_t index) const {
        return index < items_.size() ? &items_[index] : nullptr;
    }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    // The item of `id` in `items`, const or not as `items` is.
    template <class Items>
    static auto* findIn(Items& items, std::string_view id);

    std::vector<BaseItem> items_;
};

}  // namespace tiffinora
