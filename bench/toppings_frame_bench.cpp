// A frame of the toppings screen, without drawing: everything the scene runs while a child
// builds a lunchbox. The first scene is built as the app builds it, with the built resource
// store, the sandbox ads (started, so the vendor adapter polls every 0.1 s) and an in-memory
// preferences store committed at the end of every frame.
//
// Idle: a box with food in it, nobody touching the screen. The frame runs the corner menu,
//   every category's slot's finished pop-in, the paged scroll view's arrow rule of the side grid on
//   show, the music's audio source, the hub and both ad adapters, and the sandbox ads' tick.
// PlacingItems: the same with an item tapped every frame (catalog lookup, texture from the
//   store's cache, the slot's pop-in restarted), the busiest frame a child makes.
// PagingTheGrid: the side grid's spring move running every frame, the arrows following it.
// DrawList: the idle screen's draw list built again into the last frame's list, as the
//   window does every frame.
// HitTest: where a finger on the chips' category button lands, as the input asks on a tap.
// DrawnBusy: PlacingItems drawn as well, by the software renderer at 720 x 1280 in memory,
//   against BareBusyFrame, the bare SDL2 program's 200-sprite frame on the same renderer.
// Goal: Idle under 50 us; DrawnBusy within 0.5 x BareBusyFrame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/default_settings.h"
#include "bench/bare_busy_frame.h"
#include "hub/qv_utilities.h"
#include "platform/ads/sandbox_ad_services.h"
#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "platform/os/settings.h"
#include "platform/os/url_opener.h"
#include "platform/scene/scene.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/standins/platform_standins.h"
#include "platform/storage/preferences_store.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/touch_target.h"
#include "presentation/my_scroll_view.h"
#include "scenes/first_scene.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

class ToppingsScreen {
  public:
    ToppingsScreen()
        : prefs_(engine::PreferencesStore::inMemory()),
          resources_(engine::ResourceStore::defaultRoot(), &log_),
          urlOpener_(log_) {
        std::string error;
        settings_ = engine::Settings::load(tiffinora::defaultSettingsJson(), std::nullopt, {}, &error);
        ads_ = std::make_unique<engine::SandboxAdServices>(
            engine::SandboxAdSettings::fromSettings(*settings_, log_), log_);
        prefs_->setInt(tiffinora::QVUtilities::kUserConsentKey, 1);
        engine::Platform platform;
        platform.log = &log_;
        platform.prefs = prefs_.get();
        platform.settings = &*settings_;
        platform.urlOpener = &urlOpener_;
        platform.resources = &resources_;
        platform.ads = ads_->services();
        scene_ = std::make_unique<engine::Scene>(standIns_.completed(platform));
        engine::PreferencesStore* store = prefs_.get();
        scene_->addEndOfFrameHook([store] {
            if (store->hasPendingChanges()) {
                store->commit();
            }
        });
        tiffinora::buildFirstScene(*scene_);
        // The hub starts a second in, the ad networks 6 s later.
        for (int i = 0; i < 600; ++i) {
            frame();
        }
        for (const char* button :
             {"MainMenuPanel/PlayButton", "Shapes/1", "ColorGrid1/2", "BurgersGrid/Grid/1",
              "Buttons1/ChipsButton", "ChipsGrid/Grid/2", "Buttons1/SandwichesButton",
              "SandwichesGrid/Grid/1", "Buttons1/AdonsButton", "AdonsGrid/Grid/3"}) {
            tap(button);
        }
        for (int i = 0; i < 120; ++i) {
            frame();
        }
    }

    void frame() {
        ads_->tick(kFrameSeconds);
        scene_->step(engine::FrameInput{});
    }
    void tap(const char* path) {
        if (engine::SceneObject* object = scene_->findByPathSuffix(path)) {
            object->getComponent<engine::Button>()->click();
        }
        frame();
    }
    // Taps the first or the second add-on card, in turn: each tap moves the add-on in the box
    // and restarts its slot's pop-in.
    void placeAnItem() {
        const char* card = nextCard_ ? "AdonsGrid/Grid/1" : "AdonsGrid/Grid/2";
        nextCard_ = !nextCard_;
        scene_->findByPathSuffix(card)->getComponent<engine::Button>()->click();
    }
    engine::Scene& scene() { return *scene_; }
    // The box with its food on show and a video ready: the state every benchmark measures.
    bool ready() const {
        return scene_->findByPathSuffix("Slots/AdonsSlot") != nullptr &&
               scene_->findByPathSuffix("AdonsGrid/Grid/1") != nullptr &&
               !tiffinora::QVUtilities::Instance()->videoAdQueue.empty();
    }

  private:
    engine::ConsoleLog log_;
    std::unique_ptr<engine::PreferencesStore> prefs_;
    engine::ResourceStore resources_;
    engine::RecordingUrlOpener urlOpener_;
    std::optional<engine::Settings> settings_;
    std::unique_ptr<engine::SandboxAdServices> ads_;
    engine::PlatformStandIns standIns_;
    std::unique_ptr<engine::Scene> scene_;
    bool nextCard_ = false;
};

void ToppingsFrame_Idle(benchmark::State& state) {
    ToppingsScreen screen;
    if (!screen.ready()) {
        state.SkipWithError("the toppings screen is not on show");
        return;
    }
    for (auto _ : state) {
        screen.frame();
    }
}
BENCHMARK(ToppingsFrame_Idle)->Unit(benchmark::kMicrosecond);

void ToppingsFrame_PlacingItems(benchmark::State& state) {
    ToppingsScreen screen;
    if (!screen.ready()) {
        state.SkipWithError("the toppings screen is not on show");
        return;
    }
    for (auto _ : state) {
        screen.placeAnItem();
        screen.frame();
    }
}
BENCHMARK(ToppingsFrame_PlacingItems)->Unit(benchmark::kMicrosecond);

void ToppingsFrame_PagingTheGrid(benchmark::State& state) {
    ToppingsScreen screen;
    if (!screen.ready()) {
        state.SkipWithError("the toppings screen is not on show");
        return;
    }
    auto* pages = screen.scene().findByPathSuffix("AdonsGrid/Grid")->getComponent<tiffinora::MyScrollView>();
    int frame = 0;
    for (auto _ : state) {
        // A page turn every half second, forwards to the end and back.
        if (frame++ % 30 == 0) {
            (frame / 30 / 4 % 2 == 0) ? pages->NextPage() : pages->PreviousPage();
        }
        screen.frame();
    }
}
BENCHMARK(ToppingsFrame_PagingTheGrid)->Unit(benchmark::kMicrosecond);

void ToppingsDrawList(benchmark::State& state) {
    ToppingsScreen screen;
    if (!screen.ready()) {
        state.SkipWithError("the toppings screen is not on show");
        return;
    }
    engine::DrawList list;
    engine::buildDrawList(screen.scene(), list);
    for (auto _ : state) {
        engine::buildDrawList(screen.scene(), list);
        benchmark::DoNotOptimize(list.commands().data());
    }
    state.counters["commands"] = static_cast<double>(list.commands().size());
}
BENCHMARK(ToppingsDrawList)->Unit(benchmark::kMicrosecond);

void ToppingsHitTest(benchmark::State& state) {
    ToppingsScreen screen;
    if (!screen.ready()) {
        state.SkipWithError("the toppings screen is not on show");
        return;
    }
    const engine::Vec2 point =
        engine::designCentreOf(*screen.scene().findByPathSuffix("Buttons1/ChipsButton"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::findTouchTarget(screen.scene(), point).button);
    }
}
BENCHMARK(ToppingsHitTest)->Unit(benchmark::kMicrosecond);

void ToppingsFrame_DrawnBusy(benchmark::State& state) {
    ToppingsScreen screen;
    if (!screen.ready()) {
        state.SkipWithError("the toppings screen is not on show");
        return;
    }
    engine::OffscreenRenderer renderer;
    if (!renderer.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    renderer.render(screen.scene());
    for (auto _ : state) {
        screen.placeAnItem();
        screen.frame();
        renderer.render(screen.scene());
    }
}
BENCHMARK(ToppingsFrame_DrawnBusy)->Unit(benchmark::kMillisecond);

void BareBusyFrame(benchmark::State& state) {
    bench::BareBusyFrame bare;
    for (auto _ : state) {
        bare.drawFrame();
    }
}
BENCHMARK(BareBusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
