// Sections, in order (each begins with a "// --- name ---" line):
//   start-up      settings, data directory, store, driver, services, language, scene
//   quitting      the scene goes, the last commit, what was not kept
//   frames        one frame's order and its console lines
//   the window    the desktop loop and its rests
//   script host   pausing and screenshots

#include "app/game_runtime.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <ostream>

#include "app/default_settings.h"
#include "platform/ads/sandbox_ad_services.h"
#include "platform/drivers/driver_table.h"
#include "platform/media/picture_shelf.h"
#include "platform/media/resource_store.h"
#include "platform/net/place_http_client.h"
#include "platform/os/language_choice.h"
#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/sdl/offscreen_picture_saver.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/data_files.h"
#include "platform/storage/earlier_cache.h"
#include "platform/storage/preferences_store.h"
#include "platform/store/sandbox_store.h"
#include "presentation/translated_text.h"
#include "services/language_preference.h"
#include "tiffinora/languages.h"

namespace tiffinora {

// --- start-up -----------------------------------------------------------------------------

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
    runtime->log_.setDebugging(printed == engine::LogLevel::Debug);
    runtime->log_.addSink([self, printed](const engine::LogEntry& entry) {
        if (entry.level < printed) {
            return;
        }
        self->heldOutput_.push_back(entry);
        if (!self->holdingOutput_) {
            self->publishOutput();
        }
    });
    if (!engine::prepareDataDirectory(options.dataDirectory, &error)) {
        err << "tiffinora: " << error << "\n";
        return nullptr;
    }
    runtime->prefsPath_ = engine::preferencesDatabasePath(options.dataDirectory);
    runtime->prefs_ = engine::PreferencesStore::open(runtime->prefsPath_, runtime->log_, &error);
    if (!runtime->prefs_) {
        err << "tiffinora: " << error << "\n";
        return nullptr;
    }
    const std::filesystem::path cache =
        options.cacheDirectory.empty() ? options.dataDirectory / "cache" : options.cacheDirectory;
    if (cache.empty() || !engine::prepareWritableDirectory(cache, &error)) {
        err << "tiffinora: "
            << (cache.empty() ? "no cache directory: neither XDG_CACHE_HOME nor HOME is set" : error) << "\n";
        return nullptr;
    }
    runtime->moveEarlierCache(engine::earlierFilesDirectory(options.dataDirectory), cache);
    runtime->files_ = std::make_unique<engine::DataFiles>(cache);
    const engine::Settings& settings = *runtime->settings_;
    runtime->driver_ = engine::openDriver(options.driver, {settings, runtime->log_, options.paced}, &error);
    if (!runtime->driver_) {
        err << "tiffinora: " << error << "\n";
        return nullptr;
    }

    runtime->http_ =
        engine::openPlaceHttpClient(engine::HttpTransferLimits::fromSettings(settings, runtime->log_));
    runtime->ads_ = std::make_unique<engine::SandboxAdServices>(
        engine::SandboxAdSettings::fromSettings(settings, runtime->log_), runtime->log_);
    runtime->driver_->decideAdOutcomes(*runtime->ads_);
    // The sandbox store's record of what the account owns lives beside the preferences, so a
    // purchase outlives the process however it ends.
    runtime->store_ = std::make_unique<engine::SandboxStore>(
        engine::SandboxStoreSettings::fromSettings(settings, runtime->log_), runtime->log_,
        options.dataDirectory / "sandbox-store.txt");
    runtime->driver_->decidePurchases(*runtime->store_);

    // Pictures of finished boxes: the setting's folder, else the player's pictures folder;
    // where the driver knows none, the data directory keeps them.
    std::filesystem::path pictures = settings.getString("game.picturesDir");
    if (pictures.empty()) {
        pictures = runtime->driver_->picturesDirectory();
        if (pictures.empty()) {
            pictures = options.dataDirectory / "pictures";
        }
    }
    runtime->pictures_ = std::make_unique<engine::OffscreenPictureSaver>(pictures, &runtime->log_);
    // The shelf of the player's boxes: the game's own, in the data directory.
    runtime->boxes_ = std::make_unique<engine::PictureShelf>(
        options.dataDirectory / "boxes", static_cast<std::size_t>(settings.getInt("game.keptBoxes")),
        &runtime->log_);

    engine::Platform platform;
    platform.log = &runtime->log_;
    platform.http = runtime->http_.get();
    platform.ads = runtime->ads_->services();
    platform.store = runtime->store_.get();
    platform.prefs = runtime->prefs_.get();
    platform.files = runtime->files_.get();
    platform.clock = &runtime->clock_;
    platform.settings = &*runtime->settings_;
    platform.pictures = runtime->pictures_.get();
    platform.boxes = runtime->boxes_.get();
    runtime->driver_->fill(platform);
    runtime->loadLanguage(platform);
    runtime->scene_ = std::make_unique<engine::Scene>(platform);
    runtime->followLanguagePicks();
    runtime->uiInput_.install(*runtime->scene_);
    if (options.buildScene) {
        runtime->scene_->build(options.buildScene);
    }
    return runtime;
}

void GameRuntime::moveEarlierCache(const std::filesystem::path& earlier, const std::filesystem::path& cache) {
    const engine::CacheMove move = engine::moveEarlierCache(earlier, cache);
    if (move.moved + move.kept > 0) {
        log_.info(fmt::format("Moved the {} cached files of an earlier version from {} to {}",
                              move.moved + move.kept, earlier.string(), cache.string()));
    }
    for (const std::string& problem : move.problems) {
        log_.warning("The earlier cache stays where it is: " + problem);
    }
}

void GameRuntime::loadLanguage(engine::Platform& platform) {
    // app.language, when given, wins over the grown-ups' choice, which wins over the system's.
    std::string wanted = settings_->getString("app.language");
    if (wanted == LanguagePreference::kAutomatic) {
        wanted = LanguagePreference::stored(*prefs_);
    }
    const bool shipped = std::find(std::begin(kShippedLanguages), std::end(kShippedLanguages), wanted) !=
                         std::end(kShippedLanguages);
    const engine::LanguageChoice choice =
        engine::chooseLanguage(shipped ? wanted : std::string(LanguagePreference::kAutomatic),
                               kShippedLanguages, engine::processEnvironment);
    if (!choice.warning.empty()) {
        log_.warning(choice.warning);
    }
    // English is the source: it needs no catalog.
    platform.translator = &english_;
    if (choice.language == "en") {
        return;
    }
    std::string error;
    std::optional<engine::MessageCatalog> catalog = engine::MessageCatalog::load(
        platform.resources->root() / "locale" / (choice.language + ".mo"), &error);
    if (!catalog) {
        log_.warning("The " + choice.language + " texts cannot be read (" + error + "); playing in English");
        return;
    }
    catalog_ = std::move(catalog);
    platform.translator = &*catalog_;
}

void GameRuntime::followLanguagePicks() {
    LanguagePreference::LanguagePicked(*scene_).subscribe([this](const std::string& language) {
        if (settings_->getString("app.language") != LanguagePreference::kAutomatic) {
            log_.info("The language stays " + settings_->getString("app.language") +
                      ", as app.language says; " + language + " is kept for the runs without it");
            return;
        }
        loadLanguage(scene_->platform());
        log_.info("Playing in " + language);
        translateShownTexts(*scene_);
    });
}

// --- quitting -----------------------------------------------------------------------------

GameRuntime::~GameRuntime() {
    // Quitting destroys the scene first (its onDestroy callbacks may still write), then commits.
    scene_.reset();
    if (prefs_) {
        prefs_->commit();
    }
    holdingOutput_ = false;
    publishOutput();
}

int GameRuntime::quit(int status, std::ostream& err) {
    scene_.reset();
    if (prefs_->commit()) {
        return status;
    }
    std::string keys;
    for (const std::string& key : prefs_->pendingKeys()) {
        keys += (keys.empty() ? "" : ", ") + key;
    }
    holdingOutput_ = false;
    publishOutput();
    err << "tiffinora: the last changes to the preferences could not be saved to \"" << prefsPath_.string()
        << "\" (" << prefs_->saveError() << "); not kept: " << keys << "\n";
    return status != 0 ? status : 1;
}

// --- frames -------------------------------------------------------------------------------

void GameRuntime::publishOutput() {
    // Whole lines at once, information to standard output, warnings and errors to standard
    // error; each run of lines for one stream is flushed before the other's, so whoever reads
    // both (a terminal, 2>&1) sees them in order.
    std::string lines;
    std::FILE* stream = nullptr;
    const auto flush = [&] {
        if (stream != nullptr && !lines.empty()) {
            std::fwrite(lines.data(), 1, lines.size(), stream);
            std::fflush(stream);
        }
        lines.clear();
    };
    for (const engine::LogEntry& entry : heldOutput_) {
        std::FILE* const entryStream = engine::consoleStreamFor(entry.level);
        if (entryStream != stream) {
            flush();
            stream = entryStream;
        }
        lines += engine::formatLogLine(entry);
        lines += '\n';
    }
    flush();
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
    engine::FrameInput input = driver_->nextFrameInput();
    input.backKeyDown = input.backKeyDown || extraInput.backKeyDown;
    input.pointer.insert(input.pointer.end(), extraInput.pointer.begin(), extraInput.pointer.end());
    input.keys.insert(input.keys.end(), extraInput.keys.begin(), extraInput.keys.end());
    input.wheel.insert(input.wheel.end(), extraInput.wheel.begin(), extraInput.wheel.end());
    if (const std::optional<bool> paused = driver_->takePauseChange()) {
        setPaused(*paused);
    }

    // The servers: finished web requests, the sandbox ads' and store's reports and the recorded audio's
    // clock, so that what they report reaches the scene in this frame's step. Video streams
    // move on with their players' updates.
    http_->poll();
    ads_->tick(input.deltaSeconds);
    store_->tick(input.deltaSeconds);
    driver_->advanceServers(input.deltaSeconds);

    scene_->step(input);

    // A reward earned in this frame is on disk before the next one begins.
    if (prefs_->hasPendingChanges()) {
        prefs_->commit();
    }
    holdingOutput_ = false;
    publishOutput();

    // Headless runs draw only for screenshots.
    driver_->present(*scene_, keepUnchangedScreen_);
    // What the store's log held at the start goes into its main file once a frame is shown.
    prefs_->foldOpenedLog();
}

// --- the window ---------------------------------------------------------------------------

int GameRuntime::run() {
    if (!driver_->hasWindow()) {
        return 1;
    }
    runWindow(std::numeric_limits<double>::infinity());
    return 0;
}

void GameRuntime::waitSeconds(double seconds) {
    if (driver_->hasWindow()) {
        runWindow(seconds);
    } else {
        ScriptHost::waitSeconds(seconds);
    }
}

bool GameRuntime::closed() const {
    return driver_->quitRequested();
}

double GameRuntime::secondsUntilNeeded() const {
    if (http_->hasRequestsInFlight() || driver_->needsFrames()) {
        return 0;
    }
    return std::min({scene_->secondsUntilWork(), ads_->secondsUntilReport(), store_->secondsUntilReport()});
}

void GameRuntime::runWindow(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto secondsLeft = [&] {
        return seconds - std::chrono::duration<double>(Clock::now() - start).count();
    };
    while (!driver_->quitRequested() && secondsLeft() > 0) {
        const double untilNeeded = secondsUntilNeeded();
        const double due = untilNeeded - driver_->secondsSinceFrame();
        const bool input = driver_->hasPendingEvents();
        if (settled_ && due > 0 && !input) {
            driver_->rest(std::min(due, secondsLeft()));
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

// --- script host --------------------------------------------------------------------------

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
    if (!driver_->screenshot(*scene_, path)) {
        return "cannot write the screenshot '" + file + "'";
    }
    return std::nullopt;
}

}  // namespace tiffinora
