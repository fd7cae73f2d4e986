#pragma once

#include <string>
#include <string_view>

namespace tiffinora {

// The store a build is made for.
enum class AndroidTarget { GooglePlay = 0, Amazon = 1 };

// The store page of a package: "market://details?id=" or "amzn://apps/android?p=" followed by
// the package identifier.
std::string storePageAddress(AndroidTarget target, std::string_view packageIdentifier);

// The publisher's other games in the store: the search "market://search?q=pub:Glimmerkeep",
// or in the Amazon store every game of the publisher of `packageIdentifier` (this game):
// "amzn://apps/android?p=" + identifier + "&showAll=1".
std::string publisherPageAddress(AndroidTarget target, std::string_view packageIdentifier);

// True for a store package identifier: letters, digits, '.' and '_' only, not empty. Names
// that come from a server go into an address only when they pass.
bool isPackageIdentifier(std::string_view text);

}  // namespace tiffinora
