#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/script_host.h"
#include "platform/ads/sandbox_ad_services.h"
#include "platform/headless/headless_driver.h"
#include "platform/os/console_log.h"
#include "platform/os/local_clock.h"
#include "platform/os/settings.h"
#include "platform/ui/ui_input.h"

namespace engine {
class DataFiles;
class PreferencesStore;
class Scene;
class UrlOpener;
}  // namespace engine

namespace tiffinora {

struct RuntimeOptions {
    std::filesystem::path dataDirectory;
    std::optional<std::filesystem::path> settingsFile;
    std::vector<std::string> overrides;
    // Builds the first scene; tests pass a small one.
    std::function<void(engine::Scene&)> buildScene;
};

// The running game: its services, picked once, and the scene. Without a window it is what a
// script drives; the desktop front end draws it and feeds it input.
class GameRuntime final : public ScriptHost {
  public:
    // Prints what went wrong to `err` and returns null on bad settings or an unusable data
    // directory. A damaged preferences database is not an error: it is set aside.
    static std::unique_ptr<GameRuntime> create(RuntimeOptions options, std::ostream& err);
    ~GameRuntime() override;

    engine::Scene& scene() override { return *scene_; }
    void stepFrame(const engine::FrameInput& input) override;
    void setPaused(bool paused) override;
    std::optional<std::string> screenshot(const std::string& file) override;

    engine::ConsoleLog& log() { return log_; }
    const engine::Settings& settings() const { return *settings_; }
    engine::HeadlessDriver& driver() { return *driver_; }

  private:
    GameRuntime() = default;

    engine::ConsoleLog log_;
    std::optional<engine::Settings> settings_;
    std::unique_ptr<engine::PreferencesStore> prefs_;
    std::unique_ptr<engine::DataFiles> files_;
    engine::SystemClock clock_;
    std::unique_ptr<engine::UrlOpener> urlOpener_;
    // Resources, recorded audio, video state and offscreen screenshots. Frames are paced by
    // the script runner, so the driver itself runs them back to back.
    std::unique_ptr<engine::HeadlessDriver> driver_;
    // Ads come ready, are watched or skipped as the ads.sandbox settings say.
    std::unique_ptr<engine::SandboxAdServices> ads_;
    engine::UiInput uiInput_;
    std::unique_ptr<engine::Scene> scene_;
};

}  // namespace tiffinora
