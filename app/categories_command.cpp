/*
 * Builds the listing in one pass over the table, keeping its order and closing each line with a
 * newline; an empty table gives an empty string.
 */
#include "app/categories_command.h"

#include "game/data_provider.h"
#include "scenes/toppings_screen.h"

namespace tiffinora {

std::string foodCategoryListing(FoodCategoryTable categories) {
    std::string listing;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const FoodCategory& category = categories[i];
        // The row follows from the category's position and the number of categories, not from the
        // category itself.
        listing += std::string(category.word) + " " + std::string(categoryButtonRow(i, categories.size()));
        for (const BaseItem& item : DataProvider::GetCatalog(category.items, nullptr)) {
            listing += " " + item.lockKey();
        }
        listing += "\n";
    }
    return listing;
}

}  // namespace tiffinora
