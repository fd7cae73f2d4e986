// What a frame costs.
//
// FrameWithTrivialBehaviours: one frame over N objects with one behaviour each that does a
// trivial update; "per_behaviour" is the frame's time divided by N and must stay flat from
// 100 to 10,000 (linear growth; goal under 50 ns a behaviour).
// FindByName: Scene::find among 10,000 named objects, through the name index (goal under
// 200 ns). FirstSceneIdleFrame: a frame of the first scene once start-up is over, when
// nothing happens (goal under 20 us).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_platform.h"
#include "scenes/first_scene.h"

namespace {

class Ticker : public engine::Cloneable<Ticker> {
  public:
    int ticks = 0;
    void onUpdate() override { ++ticks; }
};

void FrameWithTrivialBehaviours(benchmark::State& state) {
    bench::BenchPlatform platform;
    auto scene = platform.makeScene();
    const auto count = static_cast<int>(state.range(0));
    scene->build([&](engine::Scene& s) {
        for (int i = 0; i < count; ++i) {
            s.createObject("Ticker" + std::to_string(i)).addComponent<Ticker>();
        }
    });
    const engine::FrameInput input;
    scene->step(input);  // the starts
    for (auto _ : state) {
        scene->step(input);
    }
    state.counters["per_behaviour"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWithTrivialBehaviours)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void FindByName(benchmark::State& state) {
    bench::BenchPlatform platform;
    auto scene = platform.makeScene();
    constexpr int kObjects = 10000;
    std::vector<std::string> names;
    scene->build([&](engine::Scene& s) {
        engine::SceneObject* group = nullptr;
        for (int i = 0; i < kObjects; ++i) {
            // Groups of 100 below 100 roots, so the tree has depth as a real scene does.
            if (i % 100 == 0) {
                group = &s.createObject("Group" + std::to_string(i / 100));
            }
            names.push_back("Object" + std::to_string(i));
            s.createObject(names.back(), group);
        }
    });
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene->find(names[next]));
        next = (next + 7919) % names.size();  // a stride that visits every name
    }
}
BENCHMARK(FindByName);

void FirstSceneIdleFrame(benchmark::State& state) {
    bench::BenchPlatform platform;
    auto scene = platform.makeScene();
    tiffinora::buildFirstScene(*scene);
    const engine::FrameInput input;
    for (int i = 0; i < 10; ++i) {
        scene->step(input);
    }
    for (auto _ : state) {
        scene->step(input);
    }
}
BENCHMARK(FirstSceneIdleFrame);

}  // namespace
