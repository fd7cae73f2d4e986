/*
 * Checks how settings turn into the public fields of the hub and its two network adapters. A run
 * begins with a list of "key=value" overrides, restarts the scene, stores a consent and starts the
 * hub, then compares fields and log entries. The tests cover the compiled-in defaults, overrides
 * with one unknown option among them, and a settings document with its own app section.
 */
#include <string>
#include <vector>

#include "hub/hub_settings.h"
#include "scenes/hub_scene.h"
#include "tests/support/hub_fixture.h"

namespace tiffinora {
namespace {

class HubSettingsTest : public testing::HubFixture {
  protected:
    // The settings have to be in place before restart, which builds the scene with them. The
    // returned hub belongs to that scene.
    QVUtilities& startWith(const std::vector<std::string>& overrides) {
        useSettings(overrides);
        restart();
        storeConsent(1);
        return startHub();
    }
};

TEST_F(HubSettingsTest, TheCompiledInDefaultsReachTheHubAndItsAdapters) {
    const QVUtilities& h = startWith({});
    EXPECT_EQ(h.gameBundle, "com.glimmerkeep.tiffinora");
    EXPECT_EQ(h.domain, "Glimmerkeep");
    EXPECT_EQ(h.androidTarget, AndroidTarget::GooglePlay);
    EXPECT_EQ(h.orientation, QVUtilities::AppOrientation::portrait);
    EXPECT_EQ(h.baseUrl, "http://127.0.0.1:8765/GSrvrsControl/");
    EXPECT_FALSE(h.ENABLE_EDITOR_TESTING);
    EXPECT_FALSE(h.runningInEditor);
    EXPECT_EQ(h.builtInTestDeviceIds, defaultTestDeviceIds());
    ASSERT_EQ(h.privacyPolicies.size(), 7u);
    EXPECT_EQ(h.privacyPolicies[0].domain, "Glimmerkeep");
    for (const std::string& id : h.builtInTestDeviceIds) {
        EXPECT_EQ(id.size(), 32u);
        // The search returns npos when no character lies outside the upper-case hex digits, so a
        // lower-case id would fail here.
        EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
    }
    EXPECT_EQ(ironSource().appKeyAndroid, "tiffinora-android-sandbox");
    EXPECT_EQ(ironSource().bannerPosition, engine::BannerPosition::Bottom);
    EXPECT_EQ(ombrixAds().ANDROIDID, "4173025");
    EXPECT_TRUE(ombrixAds().TEST_MODE);
    EXPECT_EQ(ombrixAds().rewardedVideoPlacementString, "rewardedVideo");
    EXPECT_EQ(ombrixAds().videoPlacementString, "video");
    // Defaults must load without a complaint, unlike the unknown orientation in the next test,
    // which logs an error.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(HubSettingsTest, OverridesAreReadAndAnUnknownOptionKeepsTheDefaultWithAnError) {
    const QVUtilities& h =
        startWith({"hub.androidTarget=Amazon", "hub.orientation=sideways",
                   "hub.ironSource.bannerPosition=top", "hub.testDevices=AAA,BBB",
                   "hub.privacyPolicy.publisher1.domain=Other", "hub.ombrixAds.videoPlacement=inter",
                   "hub.editorTesting=true", "hub.baseUrl=http://127.0.0.1:9/GSrvrsControl/"});
    EXPECT_EQ(h.androidTarget, AndroidTarget::Amazon);
    EXPECT_EQ(h.orientation, QVUtilities::AppOrientation::portrait);
    EXPECT_TRUE(log.contains("setting \"hub.orientation\" is \"sideways\""));
    EXPECT_EQ(ironSource().bannerPosition, engine::BannerPosition::Top);
    EXPECT_EQ(h.builtInTestDeviceIds, (std::vector<std::string>{"AAA", "BBB"}));
    EXPECT_EQ(h.privacyPolicies[0].domain, "Other");
    // Overriding a field of one policy edits that entry in place and leaves the other six.
    EXPECT_EQ(h.privacyPolicies.size(), 7u);
    EXPECT_EQ(ombrixAds().videoPlacementString, "inter");
    EXPECT_TRUE(h.ENABLE_EDITOR_TESTING);
    EXPECT_EQ(h.baseUrl, "http://127.0.0.1:9/GSrvrsControl/");
}

TEST_F(HubSettingsTest, DevelopmentModeComesFromTheAppsSettingWhenThereIsOne) {
    std::string error;
    // The app section is spliced in beside the hub's object, so this document is loaded directly
    // instead of through startWith.
    settings = engine::Settings::load(
        "{" + hubObjectSettingsJson(networks()) + R"(, "app": {"developmentMode": true}})", std::nullopt, {},
        &error);
    ASSERT_TRUE(settings) << error;
    restart();
    storeConsent(1);
    EXPECT_TRUE(startHub().runningInEditor);
}

}  // namespace
}  // namespace tiffinora
