#include "app/game_runtime.h"

#include <cstdio>
#include <ostream>

#include "app/default_settings.h"
#include "platform/ads/sandbox_ad_services.h"
#include "platform/desktop/desktop_driver.h"
#include "platform/headless/headless_driver.h"
#include "platform/net/curl_http_client.h"
#include "platform/os/url_opener.h"
#include "platform/scene/scene.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/data_files.h"
#include "platform/storage/preferences_store.h"

namespace tiffinora {

std::unique_ptr<GameRuntime> GameRuntime::create(RuntimeOptions options, std::ostream& err) {
    std::unique_ptr<GameRuntime> runtime(new GameRuntime());
    runtime->log_.addSink([](const engine::LogEntry& entry) {
        const std::string line = engine::formatLogLine(entry) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        // Whole lines at once, so that whoever reads the output sees each as it happens.
        std::fflush(stdout);
    });

    std::string error;
    runtime->settings_ =
        engine::Settings::load(defaultSettingsJson(), options.settingsFile, options.overrides, &error);
    if (!runtime->settings_) {
        err << "tiffinora: " << error << "\n";
        return nullptr;
    }
    if (!engine::prepareDataDirectory(options.dataDirectory, &error)) {
        err << "tiffinora: " << error << "\n";
        return nullptr;
    }
    runtime->prefs_ = engine::PreferencesStore::open(engine::preferencesDatabasePath(options.dataDirectory),
                                                     runtime->log_, &error);
    if (!runtime->prefs_) {
        err << "tiffinora: " << error << "\n";
        return nullptr;
    }
    runtime->files_ = std::make_unique<engine::DataFiles>(engine::filesDirectory(options.dataDirectory));
    const engine::Settings& settings = *runtime->settings_;
    if (options.frontEnd == FrontEnd::Desktop) {
        engine::DesktopOptions desktop;
        desktop.width = static_cast<int>(settings.getInt("window.width"));
        desktop.height = static_cast<int>(settings.getInt("window.height"));
        desktop.vsync = settings.getBool("window.vsync");
        runtime->desktop_ = engine::DesktopDriver::open(desktop, &runtime->log_, &error);
        if (!runtime->desktop_) {
            err << "tiffinora: cannot open the game window: " << error << "\n";
            return nullptr;
        }
        runtime->urlOpener_ = std::make_unique<engine::DesktopUrlOpener>(runtime->log_);
    } else {
        // Scripts pace the frames themselves; the driver only steps the fixed time.
        engine::HeadlessOptions headless;
        headless.fast = true;
        headless.frameSeconds = settings.getDouble("headless.frameSeconds");
        runtime->headless_ = std::make_unique<engine::HeadlessDriver>(headless, &runtime->log_);
        runtime->urlOpener_ = std::make_unique<engine::RecordingUrlOpener>(runtime->log_);
    }

    runtime->http_ = std::make_unique<engine::CurlHttpClient>(
        engine::HttpTransferLimits::fromSettings(settings, &runtime->log_));
    runtime->ads_ = std::make_unique<engine::SandboxAdServices>(
        engine::SandboxAdSettings::fromSettings(settings, &runtime->log_), &runtime->log_);
    if (runtime->desktop_) {
        runtime->ads_->setOutcomeDecider(&runtime->desktop_->adOverlay());
    }

    engine::Platform platform;
    platform.log = &runtime->log_;
    platform.http = runtime->http_.get();
    platform.ads = runtime->ads_->services();
    platform.prefs = runtime->prefs_.get();
    platform.files = runtime->files_.get();
    platform.clock = &runtime->clock_;
    platform.settings = &*runtime->settings_;
    platform.urlOpener = runtime->urlOpener_.get();
    if (runtime->desktop_) {
        runtime->desktop_->fill(platform);
    } else {
        runtime->headless_->fill(platform);
    }
    runtime->scene_ = std::make_unique<engine::Scene>(platform);
    runtime->uiInput_.install(*runtime->scene_);

    engine::PreferencesStore* prefs = runtime->prefs_.get();
    runtime->scene_->addEndOfFrameHook([prefs] {
        if (prefs->hasPendingChanges()) {
            prefs->commit();
        }
    });
    if (options.buildScene) {
        runtime->scene_->build(options.buildScene);
    }
    return runtime;
}

GameRuntime::~GameRuntime() {
    // Quitting destroys the scene first (its onDestroy callbacks may still write), then commits.
    scene_.reset();
    if (prefs_) {
        prefs_->commit();
    }
    std::fflush(stdout);
}

void GameRuntime::stepFrame(const engine::FrameInput& input) {
    engine::FrameInput next = desktop_ ? desktop_->pollInput() : headless_->pollInput();
    next.backKeyDown = next.backKeyDown || input.backKeyDown;
    next.pointer.insert(next.pointer.end(), input.pointer.begin(), input.pointer.end());
    frame(next);
}

void GameRuntime::frame(const engine::FrameInput& input) {
    // Finished web requests and the sandbox ads' events reach the scene on this thread.
    http_->poll();
    scene_->step(input);
    ads_->tick(input.deltaSeconds);
}

int GameRuntime::run() {
    if (!desktop_) {
        return 1;
    }
    while (!desktop_->quitRequested()) {
        engine::FrameInput input = desktop_->pollInput();
        if (const std::optional<bool> paused = desktop_->takePauseChange()) {
            setPaused(*paused);
        }
        frame(input);
        desktop_->render(*scene_);
    }
    return 0;
}

void GameRuntime::setPaused(bool paused) {
    scene_->applicationPause(paused);
    prefs_->commit();
}

std::optional<std::string> GameRuntime::screenshot(const std::string& file) {
    const std::filesystem::path path(file);
    std::error_code ignored;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    const bool written =
        desktop_ ? desktop_->screenshot(*scene_, path) : headless_->screenshot(*scene_, path);
    if (!written) {
        return "cannot write the screenshot '" + file + "'";
    }
    return std::nullopt;
}

}  // namespace tiffinora
