/*
 * Turns ad types into names and back, and checks that text matching no name exactly, in case and
 * spacing, gives BannerBottom.
 */
#include <gtest/gtest.h>

#include "promo/cross_promo_ad_type.h"

namespace tiffinora {
namespace {

TEST(CrossPromoAdType, NamesReadBackAndAnyOtherTextIsTheBottomBanner) {
    // Two values sharing a name would fail here, since the name can read back as only one.
    for (int value = 0; value <= 9; ++value) {
        const auto type = static_cast<CrossPromoAdType>(value);
        EXPECT_EQ(crossPromoAdTypeFromName(crossPromoAdTypeName(type)), type) << value;
    }
    EXPECT_EQ(crossPromoAdTypeName(CrossPromoAdType::BannerBottomRight), "BannerBottomRight");
    EXPECT_EQ(crossPromoAdTypeFromName("video"), CrossPromoAdType::BannerBottom);
    EXPECT_EQ(crossPromoAdTypeFromName(" Video"), CrossPromoAdType::BannerBottom);
}

}  // namespace
}  // namespace tiffinora
