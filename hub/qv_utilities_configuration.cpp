// The hub's remote configuration: one POST to the maker's server, whose XML answer sets the
// ad priorities, the interstitial pacing and the promoted game, and a 6-second fallback that
// starts the ad networks with the built-in order when no usable answer came in time.
#include <fmt/format.h>

#include "ads/basic_ad_network.h"
#include "hub/configuration_text.h"
#include "hub/qv_utilities.h"
#include "platform/net/http_client.h"
#include "platform/os/console_log.h"
#include "platform/os/xml_document.h"
#include "platform/platform.h"
#include "services/qv.h"

namespace tiffinora {

namespace {
constexpr std::string_view kRootElement = "AdNetwork";
constexpr double kFallbackSeconds = 6;
}  // namespace

// Keeps the order of the pattern and drops names that match no adapter, so the list can be shorter
// than the pattern or empty. An empty list still counts as settled: settlePriorities stores it,
// and the default order no longer replaces it.
QVUtilities::AdNetworkList QVUtilities::adaptersOfPattern(std::string_view pattern) const {
    AdNetworkList list;
    for (const std::string& item : splitConfigurationList(pattern)) {
        if (BasicAdNetwork* adapter = adNetworkNamed(item)) {
            list.emplace_back(adapter);
        }
    }
    return list;
}

engine::Routine QVUtilities::SelectAdNetwork() {
    // Any target other than Amazon is reported as Android.
    platform = androidTarget == AndroidTarget::Amazon ? "Amazon" : "Android";
    engine::FormFields form{{"bundle", gameBundle}, {"platform", platform}, {"domain", domain}};
    const std::string url = baseUrl + "ADN/Seladn.php";
    QV::Log("URL = " + url);

    const engine::HttpRequestHandle request =
        enginePlatform().http->post(url, std::move(form), engine::kConfigurationMaxBytes);
    // Named, not written into the co_await: see wait::until.
    const auto answered = [request] { return request->done(); };
    co_await engine::wait::until(answered);
    const engine::HttpResponse& response = request->response();
    // A failed request is only logged here; it then leaves through the empty-text check below.
    if (!response.ok) {
        enginePlatform().log->warning(
            fmt::format("QVUtilities: configuration request failed: {}", response.error));
    }
    const std::string text = response.body;  // empty unless the request succeeded
    QV::Log("Xml Text = " + text);
    if (text.empty()) {
        co_return;  // nothing to apply; the fallback starts the networks
    }
    // On false the start is left to the fallback, which keeps whatever was applied and fills in
    // only what is still unset. If the fallback ran first, StartAdNetwork returns at once.
    if (applyConfiguration(text)) {
        StartAdNetwork("ADNETWORK INITIALIZED FROM SUCCESSFUL FETCH");
    }
}

// Applies the elements in a fixed order and returns false at the first required one that is
// unusable. An answer without showCrossPromo, for example, has already set the rate and both
// priority lists, yet the networks wait for the fallback.
bool QVUtilities::applyConfiguration(std::string_view text) {
    std::string error;
    const std::optional<engine::XmlDocument> document = engine::XmlDocument::parse(text, &error);
    // A well-formed document with another root leaves error empty, so the warning then ends
    // without a reason.
    if (!document || document->rootName() != kRootElement) {
        enginePlatform().log->warning(fmt::format("QVUtilities: the configuration is no {} document{}{}",
                                                  kRootElement, error.empty() ? "" : ": ", error));
        return false;
    }
    auto element = [&](std::string_view name) {
        return document->text(fmt::format("{}/{}", kRootElement, name));
    };
    // Everything before the fault stays applied; nothing after it is.
    auto breakOff = [this](std::string_view name) {
        enginePlatform().log->warning(
            fmt::format("QVUtilities: the configuration has no usable {}; the rest is not applied", name));
        return false;
    };

    // Optional: without this element ADMOBTESTIDS stays unset and StartAdNetwork puts in the
    // built-in ids.
    if (const auto devices = element("AdmobTestDevices")) {
        ADMOBTESTIDS = splitConfigurationList(*devices);
        QV::Log("ADMOB TEST IDs ---");
        for (const std::string& id : *ADMOBTESTIDS) {
            QV::Log(id);
        }
    }

    if (const auto pattern = element("bannerPriorityPattern")) {
        // Only a network that serves the banner is taken; other items have no effect.
        for (const std::string& item : splitConfigurationList(*pattern)) {
            // The loop runs on after a match, so of several banner networks in the pattern the
            // last one stays in BANNERNETWORK.
            if (BasicAdNetwork* adapter = adNetworkNamed(item);
                adapter != nullptr && adapter->servesBanner()) {
                BANNERNETWORK = engine::Ref<BasicAdNetwork>(adapter);
            }
            if (const BasicAdNetwork* banner = BANNERNETWORK.get()) {
                QV::Log("BANNER PRIORITY ---");
                QV::Log(banner->className());
            }
        }
    }

    const auto rateText = element("interstitialRateGameOver");
    // A missing element and an unreadable number both end as no rate, and INTERSTITIALRATE then
    // keeps its earlier value.
    const std::optional<std::int32_t> rate = rateText ? parseConfigurationInt(*rateText) : std::nullopt;
    if (!rate) {
        return breakOff("interstitialRateGameOver");
    }
    // The rate counts in steps of ten seconds: ShowInterstitialAd multiplies it by 10, so 3 means
    // at least 30 seconds between rate-controlled interstitials.
    INTERSTITIALRATE = *rate;

    // Fills only a list that is still unset, with the default order when the pattern is missing.
    // An answer that arrives after the fallback therefore leaves the lists in use alone.
    settlePriorities(PriorityList::Interstitials, element("interstitialPriorityPattern"));
    settlePriorities(PriorityList::Videos, element("videoPriorityPattern"));

    const auto showCrossPromo = element("showCrossPromo");
    if (!showCrossPromo) {
        return breakOff("showCrossPromo");
    }
    // Without a promotion the configuration is complete, so this counts as success.
    if (*showCrossPromo != "1") {
        return true;
    }
    const auto placementName = element("crossPromoAdType");
    if (!placementName) {
        return breakOff("crossPromoAdType");
    }
    const auto name = element("crossPromoGameName");
    const auto bundle = element("crossPromoGameBundle");
    const auto iosId = element("crossPromoGameIOSID");
    if (!name || !bundle || !iosId) {
        return breakOff(!name     ? "crossPromoGameName"
                        : !bundle ? "crossPromoGameBundle"
                                  : "crossPromoGameIOSID");
    }
    // Filled locally and moved into Games only once every element is there, so a break-off never
    // leaves a half-filled game for ItemClicked.
    CrossPromoGame game;
    game.Name = *name;
    game.Bundle = *bundle;
    game.appID = *iosId;
    const auto consistentText = element("isConsistent");
    const std::optional<std::int32_t> consistent =
        consistentText ? parseConfigurationInt(*consistentText) : std::nullopt;
    if (!consistent) {
        return breakOff("isConsistent");
    }
    local_isConsistent = *consistent == 1;
    // Holds until both file names are known; after a break-off below, ShowCrossPromo and
    // HideCrossPromo take the banner path.
    fetchedGameCrossPromoAdType = CrossPromoAdType::BannerBottom;
    const auto imageName = element("crossPromoBannerImageName");
    if (!imageName) {
        return breakOff("crossPromoBannerImageName");
    }
    game.ImageURL = *imageName;
    // Required for banner placements too, not just for videos.
    const auto videoName = element("promoVideoName");
    if (!videoName) {
        return breakOff("promoVideoName");
    }
    game.videoName = *videoName;
    // Set before FetchImages, because FetchSingleImage reads this field to choose between picture
    // and video.
    fetchedGameCrossPromoAdType = crossPromoAdTypeFromName(*placementName);
    Games = std::vector<CrossPromoGame>{std::move(game)};
    FetchImages(fetchedGameCrossPromoAdType, local_isConsistent);
    return true;
}

engine::Routine QVUtilities::StartAdNetworkAfterDelay() {
    co_await engine::wait::seconds(kFallbackSeconds);
    // The wait is not cancelled by an earlier start, so the flag is checked only after it.
    if (!ADNETWORKSTARTED) {
        StartAdNetwork("ADNETWORK INITIALIZED FROM TIME EXPIRATION");
    }
}

}  // namespace tiffinora
