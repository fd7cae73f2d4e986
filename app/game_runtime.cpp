#include "app/game_runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <ostream>

#include "app/default_settings.h"
#include "platform/ads/sandbox_ad_services.h"
#include "platform/desktop/desktop_driver.h"
#include "platform/headless/headless_driver.h"
#include "platform/media/resource_store.h"
#include "platform/net/curl_http_client.h"
#include "platform/os/language_choice.h"
#include "platform/os/url_opener.h"
#include "platform/scene/scene.h"
#include "platform/sdl/offscreen_picture_saver.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/data_files.h"
#include "platform/storage/preferences_store.h"
#include "tiffinora/languages.h"

namespace tiffinora {

std::unique_ptr<GameRuntime> GameRuntime::create(RuntimeOptions options, std::ostream& err) {
    std::unique_ptr<GameRuntime> runtime(new GameRuntime());
    std::string error;
    runtime->settings_ =
        engine::Settings::load(defaultSettingsJson(), options.settingsFile, options.overrides, &error);
    if (!runtime->settings_) {
        err << "tiffinora: " << error << "\n";
        return nullptr;
    }
    if (const auto refused = engine::checkSettings(*runtime->settings_, defaultSettingRules())) {
        err << "tiffinora: " << *refused << "\n";
        return nullptr;
    }
    // The console prints a frame's lines once the frame has committed (see frame()), from the
    // level the settings ask for.
    const engine::LogLevel printed = *engine::parseLogLevel(runtime->settings_->getString("app.logLevel"));
    GameRuntime* self = runtime.get();
    runtime->log_.addSink([self, printed](const engine::LogEntry& entry) {
        if (entry.level < printed) {
            return;
        }
        self->heldOutput_ += engine::formatLogLine(entry) + "\n";
        if (!self->holdingOutput_) {
            self->publishOutput();
        }
    });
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
        desktop.renderer = *engine::parseRendererChoice(settings.getString("window.renderer"));
        desktop.fallbackFrameRate = static_cast<int>(settings.getInt("window.fallbackFrameRate"));
        runtime->desktop_ = engine::DesktopDriver::open(desktop, &runtime->log_, &error);
        if (!runtime->desktop_) {
            err << "tiffinora: cannot open the game window: " << error << "\n";
            return nullptr;
        }
        runtime->urlOpener_ = std::make_unique<engine::DesktopUrlOpener>(runtime->log_);
    } else {
        engine::HeadlessOptions headless;
        headless.fast = !options.paced;
        headless.frameSeconds = settings.getDouble("headless.frameSeconds");
        runtime->headless_ = std::make_unique<engine::HeadlessDriver>(headless, &runtime->log_);
        runtime->urlOpener_ = std::make_unique<engine::RecordingUrlOpener>(runtime->log_);
    }

    runtime->http_ = std::make_unique<engine::CurlHttpClient>(
        engine::HttpTransferLimits::fromSettings(settings, &runtime->log_));
    runtime->ads_ = std::make_unique<engine::SandboxAdServices>(
        engine::SandboxAdSettings::fromSettings(settings, &runtime->log_), &runtime->log_);
    if (runtime->desktop_) {
        runtime->ads_->setOutcomeDecider(&runtime->desktop_->sandboxAdOverlay());
    }

    // Pictures of finished boxes: the setting's folder, else the player's pictures folder;
    // headless runs keep theirs in the data directory.
    std::filesystem::path pictures = settings.getString("game.picturesDir");
    if (pictures.empty()) {
        pictures = runtime->desktop_ ? engine::defaultPicturesDirectory() : std::filesystem::path();
        if (pictures.empty()) {
            pictures = options.dataDirectory / "pictures";
        }
    }
    runtime->pictures_ = std::make_unique<engine::OffscreenPictureSaver>(pictures, &runtime->log_);

    engine::Platform platform;
    platform.log = &runtime->log_;
    platform.http = runtime->http_.get();
    platform.ads = runtime->ads_->services();
    platform.prefs = runtime->prefs_.get();
    platform.files = runtime->files_.get();
    platform.clock = &runtime->clock_;
    platform.settings = &*runtime->settings_;
    platform.urlOpener = runtime->urlOpener_.get();
    platform.pictures = runtime->pictures_.get();
    if (runtime->desktop_) {
        runtime->desktop_->fill(platform);
    } else {
        runtime->headless_->fill(platform);
    }
    runtime->loadLanguage(platform);
    runtime->scene_ = std::make_unique<engine::Scene>(platform);
    runtime->uiInput_.install(*runtime->scene_);
    if (options.buildScene) {
        runtime->scene_->build(options.buildScene);
    }
    return runtime;
}

void GameRuntime::loadLanguage(engine::Platform& platform) {
    const engine::LanguageChoice choice = engine::chooseLanguage(
        settings_->getString("app.language"), kShippedLanguages, engine::processEnvironment);
    if (!choice.warning.empty()) {
        log_.warning(choice.warning);
    }
    // English is the source: it needs no catalog.
    if (choice.language == "en" || platform.resources == nullptr) {
        return;
    }
    std::string error;
    catalog_ = engine::MessageCatalog::load(platform.resources->root() / "locale" / (choice.language + ".mo"),
                                            &error);
    if (!catalog_) {
        log_.warning("The " + choice.language + " texts cannot be read (" + error + "); playing in English");
        return;
    }
    platform.translator = &*catalog_;
}

GameRuntime::~GameRuntime() {
    // Quitting destroys the scene first (its onDestroy callbacks may still write), then commits.
    scene_.reset();
    if (prefs_) {
        prefs_->commit();
    }
    holdingOutput_ = false;
    publishOutput();
}

void GameRuntime::publishOutput() {
    // Whole lines at once, so that whoever reads the output sees each as it is published.
    std::fwrite(heldOutput_.data(), 1, heldOutput_.size(), stdout);
    std::fflush(stdout);
    heldOutput_.clear();
}

void GameRuntime::stepFrame(const engine::FrameInput& input) {
    settled_ = false;
    frame(input);
}

double GameRuntime::frameSeconds() const {
    return settings_->getDouble("headless.frameSeconds");
}

void GameRuntime::frame(const engine::FrameInput& extraInput) {
    // The frame's console lines are published once its changes are on disk, so a reader that
    // sees "rewarded" can rely on the reward having been stored.
    holdingOutput_ = true;
    // Input: the driver's (waiting for the frame's time when paced), then the caller's.
    if (desktop_) {
        desktop_->awaitFrameTime();
    }
    engine::FrameInput input = desktop_ ? desktop_->pollInput() : headless_->pollInput();
    input.backKeyDown = input.backKeyDown || extraInput.backKeyDown;
    input.pointer.insert(input.pointer.end(), extraInput.pointer.begin(), extraInput.pointer.end());
    input.keys.insert(input.keys.end(), extraInput.keys.begin(), extraInput.keys.end());
    input.wheel.insert(input.wheel.end(), extraInput.wheel.begin(), extraInput.wheel.end());
    if (desktop_) {
        if (const std::optional<bool> paused = desktop_->takePauseChange()) {
            setPaused(*paused);
        }
    }

    // The servers: finished web requests, the sandbox ads' reports and the recorded audio's
    // clock, so that what they report reaches the scene in this frame's step. Video streams
    // move on with their players' updates.
    http_->poll();
    ads_->tick(input.deltaSeconds);
    if (headless_) {
        headless_->advanceServers(input.deltaSeconds);
    }

    scene_->step(input);

    // A reward earned in this frame is on disk before the next one begins.
    if (prefs_->hasPendingChanges()) {
        prefs_->commit();
    }
    holdingOutput_ = false;
    publishOutput();

    // Headless runs draw only for screenshots.
    if (desktop_) {
        desktop_->render(*scene_, keepUnchangedScreen_);
    }
}

int GameRuntime::run() {
    if (!desktop_) {
        return 1;
    }
    runWindow(std::numeric_limits<double>::infinity());
    return 0;
}

void GameRuntime::waitSeconds(double seconds) {
    if (desktop_) {
        runWindow(seconds);
    } else {
        ScriptHost::waitSeconds(seconds);
    }
}

bool GameRuntime::closed() const {
    return desktop_ && desktop_->quitRequested();
}

double GameRuntime::secondsUntilNeeded() const {
    if (http_->hasRequestsInFlight() || (desktop_ && desktop_->sandboxAdOverlay().isShowing())) {
        return 0;
    }
    return std::min(scene_->secondsUntilWork(), ads_->secondsUntilReport());
}

void GameRuntime::runWindow(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto secondsLeft = [&] {
        return seconds - std::chrono::duration<double>(Clock::now() - start).count();
    };
    while (!desktop_->quitRequested() && secondsLeft() > 0) {
        const double untilNeeded = secondsUntilNeeded();
        const double due = untilNeeded - desktop_->secondsSinceFrame();
        const bool input = desktop_->hasPendingEvents();
        if (settled_ && due > 0 && !input) {
            desktop_->rest(std::min(due, secondsLeft()));
            continue;  // looked at again: input, work due or the time up
        }
        // A frame with nothing going on settles the screen; after it the loop may rest. One
        // settling frame after any activity lets what follows others (a button's face, the
        // pager's arrows) catch up before the screen rests. A frame that begins with nothing
        // in the scene busy (input, a timer, the settling frame) is presented only when it
        // draws something new; while something moves or plays every frame is.
        settled_ = due > 0 && !input;
        keepUnchangedScreen_ = !scene_->hasBusyBehaviour();
        frame(engine::FrameInput{});
        keepUnchangedScreen_ = false;
    }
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
