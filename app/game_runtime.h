#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/script_host.h"
#include "platform/os/console_log.h"
#include "platform/os/local_clock.h"
#include "platform/os/message_catalog.h"
#include "platform/os/settings.h"
#include "platform/standins/english_translator.h"
#include "platform/ui/ui_input.h"

namespace engine {
struct Platform;
class DataFiles;
class HttpClient;
class Driver;
class SandboxAdServices;
class SandboxStore;
class PictureSaver;
class PictureShelf;
class PreferencesStore;
class Scene;
}  // namespace engine

namespace tiffinora {

struct RuntimeOptions {
    // The driver's name in the driver table (platform/drivers/driver_table.h).
    std::string driver = "headless";
    std::filesystem::path dataDirectory;
    // Cached promotion media; empty: <data-dir>/cache.
    std::filesystem::path cacheDirectory;
    std::optional<std::filesystem::path> settingsFile;
    std::vector<std::string> overrides;
    // Headless: frames wait for the wall clock, one configured step apart, as a device's
    // would; off with --fast.
    bool paced = false;
    // Builds the first scene; tests pass a small one.
    std::function<void(engine::Scene&)> buildScene;
};

// The running game: its services and drivers, picked once, and the scene. Headless, it is
// what a script drives; on the desktop, run() is its loop until the window closes.
class GameRuntime final : public ScriptHost {
  public:
    // Prints what went wrong to `err` and returns null on bad settings, an unusable data or
    // cache directory or a window that cannot open. A damaged preferences database is not an
    // error: it is set aside.
    static std::unique_ptr<GameRuntime> create(RuntimeOptions options, std::ostream& err);
    ~GameRuntime() override;

    engine::Scene& scene() override { return *scene_; }
    // One frame (see frame()), with `input`'s events added to the driver's.
    void stepFrame(const engine::FrameInput& input) override;
    double frameSeconds() const override;
    // In the window, the wall clock runs for `seconds` as in run(); headless, frame steps.
    void waitSeconds(double seconds) override;
    bool closed() const override;
    void setPaused(bool paused) override;
    std::optional<std::string> screenshot(const std::string& file) override;

    // The desktop loop: frames, until the window is closed. Returns the exit status.
    int run();
    // Ends the game: the scene goes (its last writes with it) and the preferences commit.
    // Gives `status`, or 1 when changes could not be kept, after saying on `err` which.
    int quit(int status, std::ostream& err);

    engine::ConsoleLog& log() { return log_; }
    const engine::Settings& settings() const { return *settings_; }

  private:
    GameRuntime() = default;
    // The frame order of every run, window, headless or script: input, then the servers
    // tick (HTTP, ads, audio), then the scene steps, then the preferences commit, then the
    // frame is drawn. Whatever a server reports lands in this frame's step, and whatever
    // the step wrote is on disk before the next frame begins.
    void frame(const engine::FrameInput& extraInput);
    // Writes the console lines held so far to standard output.
    void publishOutput();
    // Picks the language (app.language, else the locale) and gives the platform its catalog.
    // Moves what an earlier version cached in the data directory into the cache, saying so.
    void moveEarlierCache(const std::filesystem::path& earlier, const std::filesystem::path& cache);
    void loadLanguage(engine::Platform& platform);
    // A language picked in the grown-ups' corner is played in at once (unless app.language
    // is given).
    void followLanguagePicks();
    // The window's loop for `seconds` of the wall clock (infinity: until it is closed). Frames
    // follow each other at the display's rate while anything moves, changes or plays; once a
    // frame has passed with nothing going on, the loop presents nothing and sleeps until
    // input arrives or the next timed work of the scene or the servers is due.
    void runWindow(double seconds);
    // Real seconds after the last frame began until something needs a frame: 0 while the
    // scene is busy, a web request is in flight or the driver needs frames (the sandbox ad
    // overlay shows); else the scene's or the sandbox ads' next due time.
    double secondsUntilNeeded() const;

    // Console lines of the frame in progress, published after its commit. Declared before the
    // log, so that they outlive everything that may still write to it.
    std::vector<engine::LogEntry> heldOutput_;
    bool holdingOutput_ = false;
    engine::ConsoleLog log_;
    std::optional<engine::Settings> settings_;
    std::unique_ptr<engine::PreferencesStore> prefs_;
    std::filesystem::path prefsPath_;
    std::unique_ptr<engine::DataFiles> files_;
    engine::SystemClock clock_;
    std::unique_ptr<engine::HttpClient> http_;
    std::unique_ptr<engine::SandboxAdServices> ads_;
    std::unique_ptr<engine::SandboxStore> store_;
    std::unique_ptr<engine::Driver> driver_;
    std::unique_ptr<engine::PictureSaver> pictures_;
    std::unique_ptr<engine::PictureShelf> boxes_;
    // The player's language's texts; none for English.
    std::optional<engine::MessageCatalog> catalog_;
    engine::EnglishTranslator english_;
    engine::UiInput uiInput_;
    // The window's last frame ran with nothing going on: what it drew is what rests on screen.
    bool settled_ = false;
    // The window's frame in progress began with no behaviour of the scene busy.
    bool keepUnchangedScreen_ = false;
    std::unique_ptr<engine::Scene> scene_;
};

}  // namespace tiffinora
