#include "app/game_runtime.h"

#include <cstdio>
#include <ostream>

#include "app/default_settings.h"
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
    runtime->urlOpener_ = std::make_unique<engine::RecordingUrlOpener>(runtime->log_);
    engine::HeadlessOptions headless;
    headless.fast = true;
    headless.frameSeconds = runtime->settings_->getDouble("headless.frameSeconds");
    runtime->driver_ = std::make_unique<engine::HeadlessDriver>(headless, &runtime->log_);
    runtime->ads_ = std::make_unique<engine::SandboxAdServices>(
        engine::SandboxAdSettings::fromSettings(*runtime->settings_, &runtime->log_), &runtime->log_);

    engine::Platform platform;
    platform.log = &runtime->log_;
    platform.prefs = runtime->prefs_.get();
    platform.files = runtime->files_.get();
    platform.clock = &runtime->clock_;
    platform.settings = &*runtime->settings_;
    platform.urlOpener = runtime->urlOpener_.get();
    runtime->driver_->fill(platform);
    platform.ads = runtime->ads_->services();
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
    // The driver's step moves the recorded audio on; the events are the caller's.
    engine::FrameInput frame = driver_->pollInput();
    frame.backKeyDown = input.backKeyDown;
    frame.pointer = input.pointer;
    ads_->tick(frame.deltaSeconds);
    scene_->step(frame);
}

void GameRuntime::setPaused(bool paused) {
    scene_->applicationPause(paused);
    prefs_->commit();
}

std::optional<std::string> GameRuntime::screenshot(const std::string& file) {
    const std::filesystem::path path(file);
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    if (!driver_->offscreen().ok() || !driver_->screenshot(*scene_, path)) {
        return "cannot write '" + file + "'";
    }
    return std::nullopt;
}

}  // namespace tiffinora
