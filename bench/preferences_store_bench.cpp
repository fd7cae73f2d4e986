// Preferences store: what a frame pays for committing.
//
// StartupWritesOneCommit is the first frame of a run: the item catalogs write every lock key,
// changed, and the frame ends with one commit. It must stay well under 2 ms.
// RewardCommit is the frame that earns a reward (or stores the consent answer): one key of
// a full store changes, and the commit writes it and folds it into the main file.
// StartupWritesCommittedEach shows what the same writes would cost as a transaction each,
// the case batching avoids. NothingPending is every quiet frame's commit. OpenAndLoad is the
// store's part of start-up.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_platform.h"
#include "platform/os/console_log.h"
#include "platform/storage/preferences_store.h"

namespace {

constexpr int kStartupWrites = 82;

std::vector<std::string> lockKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kStartupWrites; ++i) {
        keys.push_back(std::to_string(i % 12 + 1) + "_Category" + std::to_string(i));
    }
    return keys;
}

void writeAll(engine::PreferencesStore& store, const std::vector<std::string>& keys, bool locked) {
    for (const std::string& key : keys) {
        store.setString(key, locked ? "True" : "False");
    }
}

// A store on a real database file of its own.
struct FileStore {
    bench::BenchDirectory dir;
    engine::ConsoleLog log;
    std::unique_ptr<engine::PreferencesStore> store =
        engine::PreferencesStore::open(dir.database(), log, nullptr);
};

void StartupWritesOneCommit(benchmark::State& state) {
    FileStore file;
    engine::PreferencesStore* store = file.store.get();
    const std::vector<std::string> keys = lockKeys();
    bool locked = false;
    for (auto _ : state) {
        locked = !locked;  // every value changes, so every write is pending
        writeAll(*store, keys, locked);
        benchmark::DoNotOptimize(store->commit());
    }
}
BENCHMARK(StartupWritesOneCommit)->Unit(benchmark::kMicrosecond);

void RewardCommit(benchmark::State& state) {
    FileStore file;
    engine::PreferencesStore* store = file.store.get();
    writeAll(*store, lockKeys(), true);
    store->setInt("USERCONSENT", 1);
    store->commit();
    bool locked = false;
    for (auto _ : state) {
        locked = !locked;
        store->setString("2_Burger", locked ? "True" : "False");
        benchmark::DoNotOptimize(store->commit());
    }
}
BENCHMARK(RewardCommit)->Unit(benchmark::kMicrosecond);

void StartupWritesCommittedEach(benchmark::State& state) {
    FileStore file;
    engine::PreferencesStore* store = file.store.get();
    const std::vector<std::string> keys = lockKeys();
    bool locked = false;
    for (auto _ : state) {
        locked = !locked;
        for (const std::string& key : keys) {
            store->setString(key, locked ? "True" : "False");
            benchmark::DoNotOptimize(store->commit());
        }
    }
}
BENCHMARK(StartupWritesCommittedEach)->Unit(benchmark::kMicrosecond);

void NothingPending(benchmark::State& state) {
    FileStore file;
    engine::PreferencesStore* store = file.store.get();
    writeAll(*store, lockKeys(), true);
    store->commit();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->commit());
    }
}
BENCHMARK(NothingPending);

void OpenAndLoad(benchmark::State& state) {
    bench::BenchDirectory dir;
    engine::ConsoleLog log;
    {
        auto store = engine::PreferencesStore::open(dir.database(), log, nullptr);
        writeAll(*store, lockKeys(), true);
    }
    for (auto _ : state) {
        auto store = engine::PreferencesStore::open(dir.database(), log, nullptr);
        benchmark::DoNotOptimize(store->hasKey("1_Category0"));
    }
}
BENCHMARK(OpenAndLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
