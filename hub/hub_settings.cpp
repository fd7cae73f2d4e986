#include "hub/hub_settings.h"

#include <fmt/format.h>

#include "ads/qv_iron_source_implementation.h"
#include "ads/qv_ombrix_ads_implementation.h"
#include "hub/configuration_text.h"
#include "hub/qv_utilities.h"
#include "platform/os/console_log.h"
#include "platform/os/setting_rules.h"
#include "platform/os/settings.h"
#include "platform/scene/scene_object.h"

namespace tiffinora {

namespace {

constexpr std::string_view kGameBundle = "com.glimmerkeep.tiffinora";
constexpr std::string_view kDomain = "Glimmerkeep";
constexpr std::string_view kIronSourceAppKeyAndroid = "tiffinora-android-sandbox";
constexpr std::string_view kIronSourceAppKeyIOS = "tiffinora-ios-sandbox";
constexpr std::string_view kOmbrixAndroidGameId = "4173025";
constexpr std::string_view kOmbrixIosGameId = "4173024";

// The names the choice settings take: the first of each pair is the default's.
constexpr std::string_view kGooglePlay = "GooglePlay";
constexpr std::string_view kAmazon = "Amazon";
constexpr std::string_view kPortrait = "portrait";
constexpr std::string_view kLandscape = "landscape";
constexpr std::string_view kBottom = "bottom";
constexpr std::string_view kTop = "top";

bool isWebAddress(std::string_view text) {
    return text.starts_with("http://") || text.starts_with("https://");
}

std::string jsonText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::string publisherKey(std::size_t number, std::string_view field) {
    return fmt::format("hub.privacyPolicy.publisher{}.{}", number, field);
}

// Reads one setting when the settings have it.
class Reader {
  public:
    Reader(const engine::Settings& settings, engine::ConsoleLog& log) : settings_(settings), log_(log) {}

    void text(std::string_view key, std::string* target) const {
        if (settings_.has(key)) {
            *target = settings_.getString(key);
        }
    }
    void flag(std::string_view key, bool* target) const {
        if (settings_.has(key)) {
            *target = settings_.getBool(key);
        }
    }
    // A text setting that names one of two options.
    template <class T>
    void choice(std::string_view key, std::string_view first, T firstValue, std::string_view second,
                T secondValue, T* target) const {
        if (!settings_.has(key)) {
            return;
        }
        const std::string value = settings_.getString(key);
        if (value == first) {
            *target = firstValue;
        } else if (value == second) {
            *target = secondValue;
        } else {
            log_.error(fmt::format("setting \"{}\" is \"{}\"; expected \"{}\" or \"{}\"", key, value, first,
                                   second));
        }
    }

  private:
    const engine::Settings& settings_;
    engine::ConsoleLog& log_;
};

}  // namespace

std::vector<std::string> defaultTestDeviceIds() {
    return {kDefaultTestDeviceIds.begin(), kDefaultTestDeviceIds.end()};
}

std::vector<PublisherPrivacyPolicy> defaultPrivacyPolicies() {
    std::vector<PublisherPrivacyPolicy> table;
    for (const PublisherDefault& publisher : kDefaultPrivacyPolicies) {
        table.push_back({std::string(publisher.domain), std::string(publisher.address)});
    }
    return table;
}

std::string hubSettingsJson() {
    std::string testDevices;
    for (const std::string_view id : kDefaultTestDeviceIds) {
        testDevices += (testDevices.empty() ? "" : ",") + std::string(id);
    }
    std::string publishers;
    for (std::size_t i = 0; i < kDefaultPrivacyPolicies.size(); ++i) {
        publishers += fmt::format("{}\"publisher{}\": {{ \"domain\": {}, \"address\": {} }}",
                                  i == 0 ? "" : ", ", i + 1, jsonText(kDefaultPrivacyPolicies[i].domain),
                                  jsonText(kDefaultPrivacyPolicies[i].address));
    }
    return fmt::format(
        R"("hub": {{
  "gameBundle": {}, "domain": {}, "androidTarget": {}, "orientation": {}, "baseUrl": {},
  "editorTesting": false,
  "ironSource": {{ "appKeyAndroid": {}, "appKeyIOS": {}, "bannerPosition": {} }},
  "ombrix": {{ "androidGameId": {}, "iosGameId": {}, "testMode": true,
              "rewardedVideoPlacement": "rewardedVideo", "videoPlacement": "video" }},
  "testDevices": {},
  "privacyPolicy": {{ {} }}
}})",
        jsonText(kGameBundle), jsonText(kDomain), jsonText(kGooglePlay), jsonText(kPortrait),
        jsonText(QVUtilities::kDefaultBaseUrl), jsonText(kIronSourceAppKeyAndroid),
        jsonText(kIronSourceAppKeyIOS), jsonText(kBottom), jsonText(kOmbrixAndroidGameId),
        jsonText(kOmbrixIosGameId), jsonText(testDevices), publishers);
}

std::vector<engine::SettingRule> hubSettingRules() {
    using engine::SettingRule;
    std::vector<SettingRule> rules = {
        SettingRule::oneOf("hub.androidTarget", {kGooglePlay, kAmazon}),
        SettingRule::oneOf("hub.orientation", {kPortrait, kLandscape}),
        SettingRule::oneOf("hub.ironSource.bannerPosition", {kBottom, kTop}),
        SettingRule::text("hub.baseUrl", "an http:// or https:// address", isWebAddress),
    };
    for (std::size_t number = 1; number <= kDefaultPrivacyPolicies.size(); ++number) {
        rules.push_back(SettingRule::text(publisherKey(number, "address"), "an http:// or https:// address",
                                          isWebAddress));
    }
    return rules;
}

void applyHubSettings(const engine::Settings& settings, QVUtilities& hub, engine::ConsoleLog& log) {
    const Reader read(settings, log);
    read.text("hub.gameBundle", &hub.gameBundle);
    read.text("hub.domain", &hub.domain);
    read.choice("hub.androidTarget", kGooglePlay, AndroidTarget::GooglePlay, kAmazon, AndroidTarget::Amazon,
                &hub.androidTarget);
    read.choice("hub.orientation", kPortrait, QVUtilities::AppOrientation::portrait, kLandscape,
                QVUtilities::AppOrientation::landscape, &hub.orientation);
    read.text("hub.baseUrl", &hub.baseUrl);
    read.flag("hub.editorTesting", &hub.ENABLE_EDITOR_TESTING);
    read.flag(kDevelopmentModeKey, &hub.runningInEditor);
    if (settings.has("hub.testDevices")) {
        hub.builtInTestDeviceIds = splitConfigurationList(settings.getString("hub.testDevices"));
    }
    if (settings.has(publisherKey(1, "domain"))) {
        hub.privacyPolicies.clear();
        for (std::size_t number = 1; settings.has(publisherKey(number, "domain")); ++number) {
            PublisherPrivacyPolicy publisher;
            read.text(publisherKey(number, "domain"), &publisher.domain);
            read.text(publisherKey(number, "address"), &publisher.address);
            hub.privacyPolicies.push_back(std::move(publisher));
        }
    }

    if (QVIronSourceImplementation* ironSource = hub.object().getComponent<QVIronSourceImplementation>()) {
        read.text("hub.ironSource.appKeyAndroid", &ironSource->appKeyAndroid);
        read.text("hub.ironSource.appKeyIOS", &ironSource->appKeyIOS);
        read.choice("hub.ironSource.bannerPosition", kBottom, engine::BannerPosition::Bottom, kTop,
                    engine::BannerPosition::Top, &ironSource->bannerPosition);
    }
    if (QVOmbrixAdsImplementation* ombrix = hub.object().getComponent<QVOmbrixAdsImplementation>()) {
        read.text("hub.ombrix.androidGameId", &ombrix->ANDROIDID);
        read.text("hub.ombrix.iosGameId", &ombrix->IOSID);
        read.flag("hub.ombrix.testMode", &ombrix->TEST_MODE);
        read.text("hub.ombrix.rewardedVideoPlacement", &ombrix->rewardedVideoPlacementString);
        read.text("hub.ombrix.videoPlacement", &ombrix->videoPlacementString);
    }
}

}  // namespace tiffinora
