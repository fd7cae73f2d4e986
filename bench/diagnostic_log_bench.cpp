// The diagnostic log with the on-screen log present: N entries in a row, each appended to
// the on-screen text and written to the console. "per_entry" must stay flat from 1,000 to
// 100,000 entries: appending must not copy the text already there.
#include <benchmark/benchmark.h>

#include "bench/bench_platform.h"
#include "platform/ui/label.h"
#include "scenes/first_scene.h"
#include "services/qv.h"

namespace {

void LogEntriesOnScreen(benchmark::State& state) {
    bench::BenchPlatform platform;
    auto scene = platform.makeScene();
    tiffinora::buildFirstScene(*scene);
    scene->step({});
    auto* text = scene->find("QVLogScrollView")->findPath("Viewport/LogText")->getComponent<engine::Label>();
    const auto entries = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        text->setText({});
        state.ResumeTiming();
        for (std::int64_t i = 0; i < entries; ++i) {
            tiffinora::QV::Log("Top Priority Video Requested in the start");
        }
    }
    state.counters["per_entry"] =
        benchmark::Counter(static_cast<double>(entries),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(LogEntriesOnScreen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
