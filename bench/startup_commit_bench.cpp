// The first start on a fresh install: the catalog builders write every lock key
// (new rows) and the frame's end commits them to a real SQLite file in one transaction. Only
// that commit is timed (goal under 2 ms). The store's own benchmark covers changed values
// and quiet frames.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/bench_platform.h"
#include "game/data_provider.h"

namespace {

// What the game manager's creation writes: every catalog, in its order.
void buildAllCatalogs(engine::PreferencesStore* store) {
    using tiffinora::DataProvider;
    benchmark::DoNotOptimize(DataProvider::GetLunchboxDictionary(store));
    benchmark::DoNotOptimize(DataProvider::GetFoodCatalogs(store));
}

void FirstRunLockCommit(benchmark::State& state) {
    bench::BenchDirectory directory;
    bench::BenchPlatform platform;
    std::string error;
    platform.prefs = engine::PreferencesStore::open(directory.database(), platform.log, &error);
    if (!platform.prefs) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        platform.prefs->deleteAll();
        platform.prefs->commit();
        buildAllCatalogs(platform.prefs.get());
        const auto begin = std::chrono::steady_clock::now();
        const bool committed = platform.prefs->commit();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        benchmark::DoNotOptimize(committed);
    }
    state.counters["rows"] = static_cast<double>(platform.prefs->entries().size());
}
BENCHMARK(FirstRunLockCommit)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
