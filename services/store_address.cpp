/*
 * Builds store addresses by joining fixed prefixes with an identifier that is inserted unchanged.
 */
#include "services/store_address.h"

#include <algorithm>

namespace tiffinora {

std::string storePageAddress(AndroidTarget target, std::string_view packageIdentifier) {
    const std::string_view prefix =
        target == AndroidTarget::Amazon ? "amzn://apps/android?p=" : "market://details?id=";
    std::string address(prefix);
    address.append(packageIdentifier);
    return address;
}

std::string publisherPageAddress(AndroidTarget target, std::string_view packageIdentifier) {
    if (target == AndroidTarget::Amazon) {
        return storePageAddress(target, packageIdentifier) + "&showAll=1";
    }
    // The identifier plays no part in this search.
    return "market://search?q=pub:Glimmerkeep";
}

// all_of is true for an empty range, so emptiness is tested separately. Explicit ranges keep the
// result independent of the locale.
bool isPackageIdentifier(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_';
    });
}

}  // namespace tiffinora
