/*
 * Gives names to fixed texts as compile-time string views over literals, so that users share one
 * spelling and need no instance. The members are implicitly inline, which lets many source files
 * include them without a separate definition. The values, not the member names, are what a
 * receiver sees, and the two can differ in letter case and wording.
 */
#pragma once

#include <string_view>

namespace tiffinora {

// The services library's fixed vocabulary: ad network names, ad kinds, event and outcome
// names handed to the analytics hooks. The "PRIORITYFETCHED" names deliberately share the
// text of their "TEMPLATEDFETCHED" twins.
struct QVConstants {
    static constexpr std::string_view QVADNETWORK = "QVAdNetwork";
    static constexpr std::string_view CHARTBOOST = "Chartboost";
    // Comparisons of string views respect letter case, so the small "m" here is part of the value.
    static constexpr std::string_view ADMOB = "Admob";
    static constexpr std::string_view OMBRIX = "Ombrix";
    static constexpr std::string_view VUNGLE = "Vungle";
    static constexpr std::string_view ADCOLONY = "AdColony";
    static constexpr std::string_view APPLOVIN = "AppLovin";
    static constexpr std::string_view IRONSOURCE = "IronSource";
    static constexpr std::string_view REWARDEDVIDEOCOMPLETED = "RewardedVideoCompleted";
    static constexpr std::string_view REWARDEDVIDEOSHOWN = "RewardedVideoShown";
    static constexpr std::string_view CROSSPROMO = "CrossPromo";
    static constexpr std::string_view RATE = "Rate";
    static constexpr std::string_view INAPPPURCHASING = "InAppPurchasing";
    // This and the next member hold equal text, as do the two rewarded video ones below. Code that
    // receives the value cannot tell which member it came from, and a chain of comparisons stops
    // at whichever it tests first.
    static constexpr std::string_view INTERSTITIALTEMPLATEDFETCHED = "InterstitialTemplateFetched";
    static constexpr std::string_view INTERSTITIALPRIORITYFETCHED = "InterstitialTemplateFetched";
    static constexpr std::string_view REWARDEDVIDEOTEMPLATEDFETCHED = "RewardedVideoTemplateFetched";
    static constexpr std::string_view REWARDEDVIDEOPRIORITYFETCHED = "RewardedVideoTemplateFetched";
    static constexpr std::string_view DEFAULTINTERSTITIALTEMPLATEDLOADED =
        "DefaultInterstitialTemplateLoaded";
    static constexpr std::string_view DEFAULTREWARDEDVIDEOTEMPLATEDLOADED =
        "DefaultRewardedVideoTemplateLoaded";
    static constexpr std::string_view BANNER = "Banner";
    static constexpr std::string_view VIDEO = "Video";
    static constexpr std::string_view INTERSTITIAL = "Interstitial";
    static constexpr std::string_view REWARDEDVIDEO = "RewardedVideo";
    // The forced kinds are separate values, so a comparison with INTERSTITIAL or REWARDEDVIDEO
    // does not match them.
    static constexpr std::string_view FORCEDINTERSTITIAL = "ForcedInterstitial";
    static constexpr std::string_view FORCEDREWARDEDVIDEO = "ForcedRewardedVideo";
    static constexpr std::string_view BANNERCLICKED = "BannerClicked";
    static constexpr std::string_view ASKEDTORATE = "AskedToRate";
    static constexpr std::string_view PURCHASINGPRODUCT = "PurchasingProduct";
    static constexpr std::string_view INITIALIZATIONFAILED = "InitializationFailed";
    static constexpr std::string_view UNRECOGNIZABLEPRODUCT = "UnrecognizableProduct";
    static constexpr std::string_view PRODUCTPURCHASED = "ProductPurchased";
    static constexpr std::string_view PURCHASEFAILED = "PurchaseFailed";
    static constexpr std::string_view REQUESTED = "Requested";
    static constexpr std::string_view LOADED = "Loaded";
    static constexpr std::string_view FAILED = "Failed";
    static constexpr std::string_view SHOWN = "Shown";
    static constexpr std::string_view COMPLETED = "Completed";
    static constexpr std::string_view SKIPPED = "Skipped";
    static constexpr std::string_view CLICKED = "Clicked";
    static constexpr std::string_view WILLING = "Willing";
    static constexpr std::string_view REMIND = "Remind";
    static constexpr std::string_view DECLINED = "Declined";
    // Unlike the outcome names above, this value is in capitals; a comparison with "Hidden" fails.
    static constexpr std::string_view HIDDEN = "HIDDEN";
};

}  // namespace tiffinora
