/*
 * Turns the hub's built-in defaults into settings text, states what given settings must hold, and
 * copies a run's settings into the hub and the ad adapters on its object. The JSON nests its
 * members while the rules and the reading use dotted keys, so "publisher1" inside "privacyPolicy"
 * inside "hub" is read as hub.privacyPolicy.publisher1. A key renamed in one of the three places
 * must be renamed in the others. Choice names and default tables are shared constants, which keeps
 * the written defaults and the accepted values in step.
 */
#include "hub/hub_settings.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/basic_ad_network.h"
#include "hub/configuration_text.h"
#include "hub/qv_utilities.h"
#include "platform/os/console_log.h"
#include "platform/os/setting_rules.h"
#include "platform/os/settings.h"
#include "platform/scene/scene_object.h"
#include "services/settings_reader.h"
#include "services/store_address.h"

namespace tiffinora {

namespace {

constexpr std::string_view kGameBundle = "com.glimmerkeep.tiffinora";
constexpr std::string_view kDomain = "Glimmerkeep";

// The names the choice settings take: the first of each pair is the default's.
constexpr std::string_view kGooglePlay = "GooglePlay";
constexpr std::string_view kAmazon = "Amazon";
constexpr std::string_view kPortrait = "portrait";
constexpr std::string_view kLandscape = "landscape";

// An http:// or https:// address that names a host: "http://" alone, "http:///path" or
// "http://:80/" would fail only when the request is made.
bool isWebAddress(std::string_view text) {
    const size_t schemeEnd = text.starts_with("http://") ? 7 : text.starts_with("https://") ? 8 : 0;
    if (schemeEnd == 0) {
        return false;
    }
    const std::string_view rest = text.substr(schemeEnd);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) {
        return false;  // a user name in the address: no address of ours has one
    }
    std::string_view host = authority;
    // A bracketed host holds colons of its own, so it is cut after "]" and not at the first colon:
    // "[::1]:80" gives the host "[::1]" and the port ":80".
    if (host.starts_with('[')) {
        host = host.substr(0, host.find(']') == std::string_view::npos ? host.size() : host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    const std::string_view port = authority.substr(host.size());
    // The port text still carries its colon, so two to six characters mean one to five digits. A
    // colon with no digits after it is refused.
    const bool portFine = port.empty() || (port.size() > 1 && port.size() <= 6 && port[0] == ':' &&
                                           port.find_first_not_of("0123456789", 1) == std::string_view::npos);
    // Brackets with nothing between them count as no host. Spaces, control characters and DEL in
    // the host are refused too.
    return !host.empty() && host != "[]" && portFine &&
           std::all_of(host.begin(), host.end(), [](char c) { return c > ' ' && c != 0x7F; });
}

// Numbers count from 1: publisherKey(1, "domain") gives "hub.privacyPolicy.publisher1.domain".
std::string publisherKey(std::size_t number, std::string_view field) {
    return fmt::format("hub.privacyPolicy.publisher{}.{}", number, field);
}

}  // namespace

std::vector<std::string> defaultTestDeviceIds() {
    return {kDefaultTestDeviceIds.begin(), kDefaultTestDeviceIds.end()};
}

// Copies the constant table into strings the caller owns, so the hub can clear and refill its list
// when settings bring their own publishers.
std::vector<PublisherPrivacyPolicy> defaultPrivacyPolicies() {
    std::vector<PublisherPrivacyPolicy> table;
    for (const PublisherDefault& publisher : kDefaultPrivacyPolicies) {
        table.push_back({std::string(publisher.domain), std::string(publisher.address)});
    }
    return table;
}

// The network members go in as they stand, without quoting or checking, so each must already be a
// complete "name": {...} member with no comma at its end.
std::string hubSettingsJson(const std::vector<std::string>& adNetworkMembers) {
    std::string networks;
    for (const std::string& member : adNetworkMembers) {
        if (!member.empty()) {
            // Each member brings its own trailing comma because "testDevices" always follows it in
            // the template. With no networks the text is empty and the comma after "editorTesting"
            // does the joining.
            networks += "\n  " + member + ",";
        }
    }
    std::string testDevices;
    for (const std::string_view id : kDefaultTestDeviceIds) {
        // Joined without spaces, since splitConfigurationList trims nothing and a space would
        // become part of the next identifier.
        testDevices += (testDevices.empty() ? "" : ",") + std::string(id);
    }
    std::string publishers;
    for (std::size_t i = 0; i < kDefaultPrivacyPolicies.size(); ++i) {
        // Doubled braces print as single ones. The index is raised by one to match the numbering
        // publisherKey uses.
        publishers += fmt::format("{}\"publisher{}\": {{ \"domain\": {}, \"address\": {} }}",
                                  i == 0 ? "" : ", ", i + 1, jsonText(kDefaultPrivacyPolicies[i].domain),
                                  jsonText(kDefaultPrivacyPolicies[i].address));
    }
    // The parts built above are passed as arguments, so braces inside them are copied as text and
    // not taken for format fields. Braces written in the template itself must be doubled.
    return fmt::format(
        R"("hub": {{
  "gameBundle": {}, "domain": {}, "androidTarget": {}, "orientation": {}, "baseUrl": {},
  "editorTesting": false,{}
  "testDevices": {},
  "privacyPolicy": {{ {} }}
}})",
        jsonText(kGameBundle), jsonText(kDomain), jsonText(kGooglePlay), jsonText(kPortrait),
        jsonText(QVUtilities::kDefaultBaseUrl), networks, jsonText(testDevices), publishers);
}

std::vector<engine::SettingRule> hubSettingRules() {
    using engine::SettingRule;
    std::vector<SettingRule> rules = {
        SettingRule::oneOf("hub.androidTarget", {kGooglePlay, kAmazon}),
        SettingRule::oneOf("hub.orientation", {kPortrait, kLandscape}),
        SettingRule::text("hub.baseUrl", "an http:// or https:// address", isWebAddress),
        // It becomes part of store addresses and the configuration request.
        SettingRule::text("hub.gameBundle", "a package identifier: letters, digits, \"_\" and dots",
                          isPackageIdentifier),
    };
    // The count comes from the default table, so a publisher added there gets its address rule
    // here without further change.
    for (std::size_t number = 1; number <= kDefaultPrivacyPolicies.size(); ++number) {
        rules.push_back(SettingRule::text(publisherKey(number, "address"), "an http:// or https:// address",
                                          isWebAddress));
    }
    return rules;
}

void applyHubSettings(const engine::Settings& settings, QVUtilities& hub, engine::ConsoleLog& log) {
    const SettingsReader read(settings, log);
    read.text("hub.gameBundle", &hub.gameBundle);
    read.text("hub.domain", &hub.domain);
    read.choice("hub.androidTarget", kGooglePlay, AndroidTarget::GooglePlay, kAmazon, AndroidTarget::Amazon,
                &hub.androidTarget);
    read.choice("hub.orientation", kPortrait, QVUtilities::AppOrientation::portrait, kLandscape,
                QVUtilities::AppOrientation::landscape, &hub.orientation);
    read.text("hub.baseUrl", &hub.baseUrl);
    read.flag("hub.editorTesting", &hub.ENABLE_EDITOR_TESTING);
    read.flag(kDevelopmentModeKey, &hub.runningInEditor);
    // A given list replaces the built-in one as a whole; nothing is merged.
    if (settings.has("hub.testDevices")) {
        hub.builtInTestDeviceIds = splitConfigurationList(settings.getString("hub.testDevices"));
    }
    // The first publisher's domain decides: once it is present the default table is dropped and
    // rebuilt from the settings alone, and without it the defaults stay.
    if (settings.has(publisherKey(1, "domain"))) {
        hub.privacyPolicies.clear();
        // Numbering must have no gaps, because the first missing domain ends the loop. With
        // publishers 1, 2 and 4 given, the table gets 1 and 2.
        for (std::size_t number = 1; settings.has(publisherKey(number, "domain")); ++number) {
            PublisherPrivacyPolicy publisher;
            read.text(publisherKey(number, "domain"), &publisher.domain);
            read.text(publisherKey(number, "address"), &publisher.address);
            hub.privacyPolicies.push_back(std::move(publisher));
        }
    }

    // Reaches the adapters that are on the object at this moment, so they must be added before the
    // settings are applied.
    for (BasicAdNetwork* network : hub.object().getComponents<BasicAdNetwork>()) {
        network->applySettings(settings, log);
    }
}

}  // namespace tiffinora
