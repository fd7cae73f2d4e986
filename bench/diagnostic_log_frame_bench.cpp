// Drawn frames of the first scene with N entries in the diagnostic log, through the offscreen
// renderer (SDL's software renderer at 720 x 1280): the game's main menu with the log's view
// hidden beside the screen, or shown over it.
//
// EntryFrameHidden/N, EntryFrameShown/N: one entry is written, then one frame is stepped and
//   drawn (the frame a long session pays after each entry).
// IdleFrameHidden/N: one frame stepped and drawn with nothing new (the log hidden).
// Goal: with 10,000 and 100,000 entries, each within 1.2 x the same frame with 10 entries. Figures in
// bench/README.md.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_platform.h"
#include "hub/qv_utilities.h"
#include "platform/media/resource_store.h"
#include "platform/sdl/offscreen_renderer.h"
#include "scenes/first_scene.h"
#include "services/qv.h"
#include "services/qv_log_scroll_view_script.h"

namespace {

// A typical entry of the mediation's log.
constexpr const char* kEntry = "IronSource Rewarded Video Requested, waiting for availability";

class LoggedScene {
  public:
    LoggedScene(std::int64_t entries, bool shown) : resources_(engine::ResourceStore::defaultRoot()) {
        platform_.prefs->setInt(tiffinora::QVUtilities::kUserConsentKey, 1);
        scene_ = platform_.makeScene();
        // The log's font and the menu's art come from the built store.
        scene_->platform().resources = &resources_;
        tiffinora::buildFirstScene(*scene_);
        for (int i = 0; i < 120; ++i) {
            scene_->step({});
        }
        if (shown) {
            scene_->find("QVLogButton")
                ->getComponent<tiffinora::QVLogScrollViewScript>()
                ->Button_ShowHideLogClicked();
        }
        for (std::int64_t i = 0; i < entries; ++i) {
            tiffinora::QV::Log(kEntry);
        }
        frame();
        frame();
    }

    void frame() {
        scene_->step({});
        renderer_.render(*scene_);
    }

  private:
    bench::BenchPlatform platform_;
    engine::ResourceStore resources_;
    std::unique_ptr<engine::Scene> scene_;
    engine::OffscreenRenderer renderer_;
};

void entryFrame(benchmark::State& state, bool shown) {
    LoggedScene logged(state.range(0), shown);
    for (auto _ : state) {
        tiffinora::QV::Log(kEntry);
        logged.frame();
    }
}

void EntryFrameHidden(benchmark::State& state) {
    entryFrame(state, false);
}

void EntryFrameShown(benchmark::State& state) {
    entryFrame(state, true);
}

void IdleFrameHidden(benchmark::State& state) {
    LoggedScene logged(state.range(0), false);
    for (auto _ : state) {
        logged.frame();
    }
}

BENCHMARK(EntryFrameHidden)->Arg(10)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(EntryFrameShown)->Arg(10)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(IdleFrameHidden)->Arg(10)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
