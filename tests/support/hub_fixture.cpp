/*
 * Assembles a hub run from the fixture's doubles and drives it frame by frame. platform() hands
 * the doubles to makeScene(), which startHub() and addRecorder() call only when no scene exists
 * yet, so settings or swapped services have to be in place before the first of them. startHub()
 * keeps a reference to the hub it built, and the accessors go through that. Answers queued with
 * answerNext() reach the game only when step() polls.
 */
#include "tests/support/hub_fixture.h"

#include "hub/hub_settings.h"
#include "platform/ads/sandbox_ad_settings.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"

namespace tiffinora::testing {

HubFixture::HubFixture()
    : prefs(engine::PreferencesStore::inMemory()), files(dataDirectory.path()), urlOpener(log) {
    log.setCapture(true);
    ads.mediation = &sdk;
    ads.vendor = &vendor;
}

HubFixture::~HubFixture() {
    // The scene goes while the members its platform table points to are still alive.
    scene.reset();
}

AdNetworkSet HubFixture::networks() {
    return adNetworkSet<QVIronSourceImplementation, QVOmbrixAdsImplementation>();
}

std::vector<std::string> HubFixture::networkNames(const QVUtilities::AdNetworkList& list) {
    std::vector<std::string> names;
    for (const auto& network : list) {
        // A destroyed network still takes its place in the result, so positions match the list.
        names.emplace_back(network ? network->className() : "(gone)");
    }
    return names;
}

engine::Platform HubFixture::platform() {
    engine::Platform table;
    table.log = &log;
    table.prefs = prefs.get();
    table.files = &files;
    table.settings = settings ? &*settings : nullptr;
    table.http = http;
    table.urlOpener = &urlOpener;
    table.audio = &audio;
    table.video = &video;
    table.ads = adServices;
    return table;
}

void HubFixture::useSettings(const std::vector<std::string>& overrides) {
    std::string error;
    // Two fragments of members are joined inside one pair of braces, so neither may bring its own.
    // Settings that fail to load throw here, before a scene can start without them.
    settings = engine::Settings::load(
        "{" + hubObjectSettingsJson(networks()) + "," + std::string(engine::kAdSandboxSettingsJson) + "}",
        std::nullopt, overrides, &error);
    if (!settings) {
        throw std::logic_error("settings do not load: " + error);
    }
}

void HubFixture::answerNext(const std::string& body, int status) {
    // This always answers `fakeHttp`, even when a test has pointed `http` at another client.
    fakeHttp.completeNext(engine::transferResponse(status, body));
}

void HubFixture::makeScene() {
    scene = std::make_unique<engine::Scene>(standIns.completed(platform()));
    engine::PreferencesStore* store = prefs.get();
    scene->addEndOfFrameHook([store] { store->commit(); });
}

QVUtilities& HubFixture::startHub(const std::function<void(QVUtilities&)>& configure) {
    if (!scene) {
        makeScene();
    }
    scene->build([&](engine::Scene& s) {
        QVUtilities* made = buildHub(s, networks()).getComponent<QVUtilities>();
        if (configure) {
            // `hub_` is set only after this call, so `configure` must use its argument: on a first
            // start hub() would still throw.
            configure(*made);
        }
        hub_ = made;
    });
    return hub();
}

void HubFixture::restart() {
    hub_.reset();
    scene.reset();
    // Clearing after the scene has gone also drops the lines its teardown logged.
    log.clear();
    makeScene();
}

void HubFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (http != nullptr) {
            // Polling comes before the scene's step, so an answer queued between steps is
            // delivered ahead of the next frame's updates.
            http->poll();
        }
        scene->step(engine::FrameInput{});
        if (onFrame) {
            onFrame(kFrameSeconds);
        }
    }
}

void HubFixture::tap(std::string_view pathSuffix) {
    engine::SceneObject* object = scene->findByPathSuffix(pathSuffix);
    // A failed ASSERT returns from tap() only; the calling test runs on.
    ASSERT_NE(object, nullptr) << "no active object at " << pathSuffix;
    engine::Button* button = object->getComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << pathSuffix << " is no button";
    button->click();
}

CallbackRecorder& HubFixture::addRecorder(const std::string& name) {
    if (!scene) {
        makeScene();
    }
    CallbackRecorder* made = nullptr;
    scene->build([&](engine::Scene& s) {
        made = &s.createObject(name).addComponent<CallbackRecorder>();
        made->name = name;
        made->journal = &journal;
    });
    return *made;
}

QVUtilities& HubFixture::hub() const {
    QVUtilities* found = hub_.get();
    if (found == nullptr) {
        throw std::logic_error("the hub is not running");
    }
    return *found;
}

QVIronSourceImplementation& HubFixture::ironSource() const {
    return *hub().object().getComponent<QVIronSourceImplementation>();
}

QVOmbrixAdsImplementation& HubFixture::ombrixAds() const {
    return *hub().object().getComponent<QVOmbrixAdsImplementation>();
}

std::string HubFixture::qvLine(std::string_view text) {
    return "<color=yellow>QVINFO - \"" + std::string(text) + "\"</color>";
}

std::vector<std::string> HubFixture::qvTexts() const {
    static const std::string prefix = "<color=yellow>QVINFO - \"";
    static const std::string suffix = "\"</color>";
    std::vector<std::string> texts;
    for (const engine::LogEntry& entry : log.entries()) {
        if (entry.text.starts_with(prefix) && entry.text.ends_with(suffix)) {
            // What lies between the two markers is the text: qvLine("ok") has 35 characters, so
            // with a prefix of 24 and a suffix of 9 this takes 2 from position 24.
            texts.push_back(
                entry.text.substr(prefix.size(), entry.text.size() - prefix.size() - suffix.size()));
        }
    }
    return texts;
}

}  // namespace tiffinora::testing
