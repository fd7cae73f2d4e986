#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/qv_iron_source_implementation.h"
#include "ads/qv_ombrix_ads_implementation.h"
#include "hub/qv_utilities.h"
#include "platform/headless/state_video_server.h"
#include "platform/os/console_log.h"
#include "platform/os/settings.h"
#include "platform/os/url_opener.h"
#include "platform/platform.h"
#include "platform/standins/platform_standins.h"
#include "platform/storage/data_files.h"
#include "platform/storage/preferences_store.h"
#include "scenes/hub_scene.h"
#include "tests/support/callback_recorder.h"
#include "tests/support/fake_ad_services.h"
#include "tests/support/fake_http_client.h"
#include "tests/support/temporary_directory.h"

namespace engine {
class Scene;
}  // namespace engine

namespace tiffinora::testing {

// A run of the game with the services hub of scenes/hub_scene (on the fixture's own ad
// networks, networks()) and test doubles for every
// service it uses: an in-memory preferences store committed at the end of every frame, a
// data directory of its own, a fake HTTP client, a recording URL opener, audio server and ad
// services, the headless video server, and a capturing console. Tests may swap `http` or
// `adServices` for others before the hub starts. Each frame polls HTTP, steps the scene by
// 1/60 s and then calls onFrame.
class HubFixture : public ::testing::Test {
  protected:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    HubFixture();
    ~HubFixture() override;

    // The hub's own ad networks in these tests, whatever the game's list holds: IronSource,
    // then OmbrixAds (their default order). A network the game adds later changes no test of
    // the hub; tests/hub/ad_network_reports_test.cpp adds one of its own.
    static AdNetworkSet networks();

    engine::Platform platform();
    // The networks of a priority list or queue by class name, "(gone)" for one destroyed.
    static std::vector<std::string> networkNames(const QVUtilities::AdNetworkList& list);
    // Builds the hub in a new scene (or the current one). `configure` runs inside the build,
    // after the hub's scene data is set and before its creation.
    QVUtilities& startHub(const std::function<void(QVUtilities&)>& configure = {});
    // Ends the run (the scene goes) and begins an empty one on the same store and files.
    void restart();

    void step(int frames = 1);
    void stepSeconds(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Clicks the button of the first active object whose path ends with `pathSuffix`.
    void tap(std::string_view pathSuffix);

    // A game-side object whose calls are written to `journal`.
    CallbackRecorder& addRecorder(const std::string& name);

    QVUtilities& hub() const;
    QVIronSourceImplementation& ironSource() const;
    QVOmbrixAdsImplementation& ombrixAds() const;

    // The compiled-in defaults of the hub and the ad sandbox, with "KEY=VALUE" overrides, as
    // the settings of the scenes made from now on.
    void useSettings(const std::vector<std::string>& overrides = {});
    // Answers the oldest open request to the fake HTTP client; its poll delivers it next frame.
    void answerNext(const std::string& body, int status = 200);

    void storeConsent(int value) { prefs->setInt(QVUtilities::kUserConsentKey, value); }
    // The console line the diagnostic log writes for `text`.
    static std::string qvLine(std::string_view text);
    bool logged(std::string_view text) const { return log.contains(qvLine(text)); }
    std::size_t loggedCount(std::string_view text) const { return log.count(qvLine(text)); }
    // The texts of the diagnostic log's lines, in order.
    std::vector<std::string> qvTexts() const;

    engine::ConsoleLog log;
    std::unique_ptr<engine::PreferencesStore> prefs;
    engine::TemporaryDirectory dataDirectory;
    engine::DataFiles files;
    engine::testing::FakeHttpClient fakeHttp;
    engine::HttpClient* http = &fakeHttp;
    engine::RecordingUrlOpener urlOpener;
    PauseRecordingAudioServer audio;
    engine::StateVideoServer video;
    RecordingMediationSdk sdk;
    RecordingVendorAdService vendor;
    engine::AdServices ads;
    engine::AdServices* adServices = &ads;
    std::optional<engine::Settings> settings;
    std::function<void(double)> onFrame;
    std::vector<std::string> journal;
    // Before the scenes, which point into it.
    engine::PlatformStandIns standIns;
    std::unique_ptr<engine::Scene> scene;

  private:
    void makeScene();
    engine::Ref<QVUtilities> hub_;
};

}  // namespace tiffinora::testing
