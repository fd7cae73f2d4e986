#pragma once

#include <string_view>

namespace tiffinora {

// Where the promotion appears: a banner at one of nine screen positions, or a video. A banner
// value's name is also the name of the banner canvas's child that shows it.
enum class CrossPromoAdType {
    BannerTopLeft = 0,
    BannerTop = 1,
    BannerTopRight = 2,
    BannerLeft = 3,
    BannerCenter = 4,
    BannerRight = 5,
    BannerBottomLeft = 6,
    BannerBottom = 7,
    BannerBottomRight = 8,
    Video = 9,
};

inline constexpr CrossPromoAdType kBannerPlacements[] = {
    CrossPromoAdType::BannerTopLeft,    CrossPromoAdType::BannerTop,    CrossPromoAdType::BannerTopRight,
    CrossPromoAdType::BannerLeft,       CrossPromoAdType::BannerCenter, CrossPromoAdType::BannerRight,
    CrossPromoAdType::BannerBottomLeft, CrossPromoAdType::BannerBottom, CrossPromoAdType::BannerBottomRight,
};

std::string_view crossPromoAdTypeName(CrossPromoAdType type);
// The value of a placement name, compared exactly; any other text gives BannerBottom.
CrossPromoAdType crossPromoAdTypeFromName(std::string_view name);

}  // namespace tiffinora
