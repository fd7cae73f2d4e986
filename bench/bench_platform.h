#pragma once

// The doubles a benchmark's scene runs with: a console that keeps nothing, a store in
// memory and a fixed clock, as the tests use; frames end with the store's commit, as the
// app's do.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/os/console_log.h"
#include "platform/os/local_clock.h"
#include "platform/scene/scene.h"
#include "platform/standins/platform_standins.h"
#include "platform/storage/preferences_store.h"
#include "tests/support/fake_clock.h"

namespace bench {

// A fresh directory for a real database, removed with everything in it.
class BenchDirectory {
  public:
    BenchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tiffinora-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~BenchDirectory() { std::filesystem::remove_all(path_); }
    std::filesystem::path database() const { return path_ / "prefs.sqlite3"; }

  private:
    std::filesystem::path path_;
};

struct BenchPlatform {
    engine::ConsoleLog log;
    std::unique_ptr<engine::PreferencesStore> prefs = engine::PreferencesStore::inMemory();
    engine::FakeClock clock{engine::LocalDateTime{2024, 3, 1, 9, 30, 0}};
    // The services a bench gives none of; its scenes go before it.
    engine::PlatformStandIns standIns;

    std::unique_ptr<engine::Scene> makeScene() {
        engine::Platform platform;
        platform.log = &log;
        platform.prefs = prefs.get();
        platform.clock = &clock;
        auto scene = std::make_unique<engine::Scene>(standIns.completed(platform));
        engine::PreferencesStore* store = prefs.get();
        scene->addEndOfFrameHook([store] { store->commit(); });
        return scene;
    }
};

}  // namespace bench
