#!/usr/bin/env bash
# The recipe "An ad network" of docs/architecture.md, carried out on the copy of the tree: a
# third network, PebbleAds, as its adapter's two files in ads/ (with a setting of its own) and
# its name in the game's list in scenes/hub_scene.cpp. hub/ and the hub's tests are not touched:
# they must pass as they are, and the game must start the new network from the default order,
# its setting taken from the command line.
#   ad_network.sh WORK JOBS
source "$(dirname "$0")/recipe.sh" "$@"
begin_recipe

cat >ads/qv_pebble_ads_implementation.h <<'SOURCE'
#pragma once

#include <string>
#include <vector>

#include "ads/basic_ad_network.h"

namespace tiffinora {

// A third ad network, PebbleAds, as a new adapter is made: its own class and configuration name
// and one setting. It serves interstitials and rewarded videos and never has one to show.
class QVPebbleAdsImplementation : public engine::Cloneable<QVPebbleAdsImplementation, BasicAdNetwork> {
  public:
    static constexpr std::string_view kPlacementKey = "hub.pebbleAds.placement";

    std::string placement = "main";

    std::string_view className() const override { return "QVPebbleAdsImplementation"; }
    std::string_view configurationName() const override { return "QVPebbleAds"; }

    void applySettings(const engine::Settings& settings, engine::ConsoleLog& log) override;
    static std::string settingsJson();
    static std::vector<engine::SettingRule> settingRules();

    void InitializeAdNetwork() override;
    void RequestInterstitial() override;
    void RequestVideoAd() override;
};

}  // namespace tiffinora
SOURCE
cat >ads/qv_pebble_ads_implementation.cpp <<'SOURCE'
#include "ads/qv_pebble_ads_implementation.h"

#include "platform/os/setting_rules.h"
#include "services/qv.h"
#include "services/settings_reader.h"

namespace tiffinora {

void QVPebbleAdsImplementation::applySettings(const engine::Settings& settings, engine::ConsoleLog& log) {
    SettingsReader(settings, log).text(kPlacementKey, &placement);
}

std::string QVPebbleAdsImplementation::settingsJson() {
    return R"("pebbleAds": { "placement": "main" })";
}

std::vector<engine::SettingRule> QVPebbleAdsImplementation::settingRules() {
    return {engine::SettingRule::oneOf(std::string(kPlacementKey), {"main", "side"})};
}

void QVPebbleAdsImplementation::InitializeAdNetwork() {
    QV::Log("PebbleAds Initialized at " + placement);
}

void QVPebbleAdsImplementation::RequestInterstitial() {
    QV::Log("PebbleAds Interstitial Requested");
}

void QVPebbleAdsImplementation::RequestVideoAd() {
    QV::Log("PebbleAds Video Requested");
}

}  // namespace tiffinora
SOURCE

replace_text scenes/hub_scene.cpp $'#include "ads/qv_ombrix_ads_implementation.h"\n' \
  $'#include "ads/qv_ombrix_ads_implementation.h"\n#include "ads/qv_pebble_ads_implementation.h"\n'
replace_text scenes/hub_scene.cpp 'adNetworkSet<QVIronSourceImplementation, QVOmbrixAdsImplementation>()' \
  'adNetworkSet<QVIronSourceImplementation, QVOmbrixAdsImplementation, QVPebbleAdsImplementation>()'

changed_files >"$work/ad_network.files"
build_recipe_targets
run_tests test_hub
run_tests test_ads
run_tests test_scenes
run_tests test_app

# The game: no configuration server, so after six seconds the fallback starts the default order,
# the new network last; its setting comes from the command line and is checked.
rm -rf "$work/ad_network.data"
printf 'frames 2\ntap QVConsentPopUpPortrait/Button_Accept\nwait 8\nquit\n' >"$work/ad_network.script"
"$build/bin/tiffinora" --headless --fast --script "$work/ad_network.script" --data-dir "$work/ad_network.data" \
  --set hub.baseUrl=http://127.0.0.1:9/ --set hub.pebbleAds.placement=side >"$work/ad_network.out" 2>&1 ||
  fail "the game did not run: $(tail -n 5 "$work/ad_network.out")"
grep -q 'PebbleAds Initialized at side' "$work/ad_network.out" ||
  fail "the game did not start the new network with its setting: $(grep QVINFO "$work/ad_network.out" | head -n 20)"
if "$build/bin/tiffinora" --headless --fast --script "$work/ad_network.script" --data-dir "$work/ad_network.data" \
  --set hub.pebbleAds.placement=nowhere >"$work/ad_network.out" 2>&1; then
  fail "a value the new network's rule refuses was taken"
fi
grep -q 'hub.pebbleAds.placement' "$work/ad_network.out" || fail "the refused value was not named: $(cat "$work/ad_network.out")"
echo "recipes: an ad network is two files added and one line edited"
