/*
 * Converts between placement values and their names. Reading a name goes through the writing
 * function, so the spellings stand in one place and both directions agree. The returned views
 * refer to string literals and stay valid for the whole run.
 */
#include "promo/cross_promo_ad_type.h"

namespace tiffinora {

std::string_view crossPromoAdTypeName(CrossPromoAdType type) {
    switch (type) {
        case CrossPromoAdType::BannerTopLeft:
            return "BannerTopLeft";
        case CrossPromoAdType::BannerTop:
            return "BannerTop";
        case CrossPromoAdType::BannerTopRight:
            return "BannerTopRight";
        case CrossPromoAdType::BannerLeft:
            return "BannerLeft";
        case CrossPromoAdType::BannerCenter:
            return "BannerCenter";
        case CrossPromoAdType::BannerRight:
            return "BannerRight";
        case CrossPromoAdType::BannerBottomLeft:
            return "BannerBottomLeft";
        case CrossPromoAdType::BannerBottom:
            return "BannerBottom";
        case CrossPromoAdType::BannerBottomRight:
            return "BannerBottomRight";
        case CrossPromoAdType::Video:
            break;
    }
    // Reached by Video and also by a number outside the enumerators.
    return "Video";
}

CrossPromoAdType crossPromoAdTypeFromName(std::string_view name) {
    // Video is not in kBannerPlacements, so it needs its own comparison.
    if (name == crossPromoAdTypeName(CrossPromoAdType::Video)) {
        return CrossPromoAdType::Video;
    }
    // A new banner needs an entry in that list as well as a case above, or its name reads back as
    // BannerBottom.
    for (const CrossPromoAdType placement : kBannerPlacements) {
        if (name == crossPromoAdTypeName(placement)) {
            return placement;
        }
    }
    return CrossPromoAdType::BannerBottom;
}

}  // namespace tiffinora
