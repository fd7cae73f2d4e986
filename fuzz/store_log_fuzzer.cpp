// The preferences store opening what a killed game left, damaged: real stores killed at
// their last reward (every reward in the log, folded into the main file, or both) and
// at random moments, then mutated as the input says (bit flips, cuts, zeroed runs, another
// store's log, a file gone, in the main file, the log or its index). The store must start,
// hold nothing that was never committed, keep everything when it warns of nothing, keep
// every commit wholly before the damage when only the log was damaged, and start cleanly the
// second time.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/os/console_log.h"
#include "platform/storage/preferences_store.h"
#include "tests/support/killed_store.h"
#include "tests/support/temporary_directory.h"

namespace {

using engine::PreferenceEntry;
using tiffinora::fuzzing::check;

constexpr std::size_t kLogHeaderBytes = 32;
constexpr std::size_t kFrameBytes = 4096 + 24;

// One store as a kill left it, with what it had committed.
struct Base {
    std::string main;
    std::string log;
    std::string index;
    testing_support::KilledStore history;
};

Base makeBase(const std::filesystem::path& folder, int unlocks, testing_support::LogShape shape,
              std::optional<std::chrono::microseconds> killAfter) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path database = folder / "prefs.sqlite3";
    Base base;
    base.history = testing_support::writeKilledStore(database, unlocks, shape, killAfter);
    base.main = testing_support::readFileBytes(database);
    base.log = testing_support::readFileBytes(database.string() + "-wal");
    base.index = testing_support::readFileBytes(database.string() + "-shm");
    return base;
}

struct Fixture {
    engine::TemporaryDirectory directory;
    std::filesystem::path database = directory.path() / "run" / "prefs.sqlite3";
    std::vector<Base> bases;
    std::string foreignLog;

    Fixture() {
        const std::filesystem::path made = directory.path() / "bases";
        using testing_support::LogShape;
        bases.push_back(makeBase(made / "held", 8, LogShape::HeldInLog, std::nullopt));
        bases.push_back(makeBase(made / "folded", 8, LogShape::Folded, std::nullopt));
        bases.push_back(makeBase(made / "held-short", 3, LogShape::HeldInLog, std::nullopt));
        // Killed wherever they are after that long: opening, committing, folding or done.
        const int moments[] = {4000, 9000, 15000};
        for (int i = 0; i < 3; ++i) {
            bases.push_back(makeBase(made / ("moment-" + std::to_string(i)), 8,
                                     i % 2 == 0 ? LogShape::HeldInLog : LogShape::Folded,
                                     std::chrono::microseconds(moments[i])));
        }
        bases.push_back(makeBase(made / "folded-at-last", 8, LogShape::FoldedAtLast, std::nullopt));
        foreignLog = makeBase(made / "other", 5, LogShape::HeldInLog, std::nullopt).log;
    }

    void clear() const {
        std::error_code ignored;
        std::filesystem::remove_all(database.parent_path(), ignored);
        std::filesystem::create_directories(database.parent_path(), ignored);
    }
};

// What the store held after its first `commits` commits: the consent, then one unlock each.
std::vector<PreferenceEntry> stateAfter(int commits) {
    if (commits == 0) {
        return {};
    }
    std::vector<PreferenceEntry> state = {{"USERCONSENT", engine::PreferenceKind::Int, "1"}};
    for (int number = 1; number < commits; ++number) {
        state.push_back(testing_support::unlockEntry(number));
    }
    std::sort(state.begin(), state.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return state;
}

bool contains(const std::vector<PreferenceEntry>& entries, const PreferenceEntry& entry) {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fixture fixture;
    if (size == 0) {
        return 0;
    }
    const Base& base = fixture.bases[data[0] % fixture.bases.size()];
    const int recorded = static_cast<int>(base.history.committed.size());
    std::string files[3] = {base.main, base.log, base.index};
    bool present[3] = {!base.main.empty(), !base.log.empty(), !base.index.empty()};
    bool mainTouched = false;
    bool logTouched = false;
    bool indexTouched = false;
    bool foreignLog = false;
    // The log's first byte that is not as the killed process left it.
    std::size_t firstLogDamage = base.log.size();

    // Each step: what to do, to which file, where.
    for (std::size_t at = 1; at + 6 <= size; at += 6) {
        const int op = data[at] % 5;
        const int which = data[at + 1] % 3;
        const std::uint32_t where = static_cast<std::uint32_t>(data[at + 2]) | data[at + 3] << 8 |
                                    data[at + 4] << 16 | static_cast<std::uint32_t>(data[at + 5]) << 24;
        std::string& file = files[which];
        std::size_t changedFrom = file.size();
        if (op == 0 && !file.empty()) {
            const std::size_t byte = (where / 8) % file.size();
            file[byte] = static_cast<char>(file[byte] ^ (1 << (where % 8)));
            changedFrom = byte;
        } else if (op == 1) {
            changedFrom = where % (file.size() + 1);
            file.resize(changedFrom);
        } else if (op == 2 && !file.empty()) {
            changedFrom = where % file.size();
            std::fill(file.begin() + static_cast<std::ptrdiff_t>(changedFrom),
                      file.begin() + static_cast<std::ptrdiff_t>(std::min(file.size(), changedFrom + 512)),
                      '\0');
        } else if (op == 3) {
            if (which != 1) {
                continue;
            }
            file = fixture.foreignLog;
            foreignLog = true;
            changedFrom = 0;
        } else if (op == 4) {
            present[which] = false;
            changedFrom = 0;
        } else {
            continue;
        }
        mainTouched = mainTouched || which == 0;
        logTouched = logTouched || which == 1;
        indexTouched = indexTouched || which == 2;
        if (which == 1) {
            firstLogDamage = std::min(firstLogDamage, changedFrom);
        }
    }

    fixture.clear();
    const char* suffixes[3] = {"", "-wal", "-shm"};
    for (int i = 0; i < 3; ++i) {
        if (present[i]) {
            tiffinora::fuzzing::writeFile(fixture.database.string() + suffixes[i], files[i]);
        }
    }

    std::vector<PreferenceEntry> opened;
    {
        engine::ConsoleLog log;
        log.setCapture(true);
        std::string error;
        const auto store = engine::PreferencesStore::open(fixture.database, log, &error);
        check(store != nullptr, "a damaged store does not start: " + error);
        opened = store->entries();
        const std::vector<PreferenceEntry> last = stateAfter(recorded);
        const std::vector<PreferenceEntry> inFlight = stateAfter(recorded + 1);
        // Only the identity in the main file's page 1 tells a log from another database's:
        // without it (no main file, or those bytes gone), a foreign log's rows are read, with a
        // warning, as the best there is.
        const bool noIdentity =
            !present[0] || files[0].size() < 72 || files[0].substr(68, 4) == std::string_view("\0\0\0\0", 4);
        const bool unknowable = foreignLog && noIdentity;
        for (const PreferenceEntry& entry : opened) {
            check(unknowable || contains(inFlight, entry),
                  "a value that was never committed: " + entry.key + " = " + entry.value);
        }
        const bool warned = log.contains("is damaged");
        // What the index records beyond its checksummed header (how much of the log is in the
        // main file, its hash tables) is SQLite's alone to rebuild: damaged together with the
        // log, a loss may go untold.
        // Every file gone is a first start.
        const bool nothingLeft = !present[0] && !present[1] && !present[2];
        if (!warned && !(logTouched && indexTouched) && !nothingLeft) {
            check(opened == last || opened == inFlight,
                  "rows lost without a warning: " + std::to_string(opened.size()) + " entries of " +
                      std::to_string(last.size()));
        }
        if (!mainTouched && present[0] && recorded > 0) {
            // Only the log or its index was damaged: every commit wholly before the damage stays.
            int whole = 1;
            for (int commit = 1; commit < recorded; ++commit) {
                const std::size_t end =
                    kLogHeaderBytes +
                    static_cast<std::size_t>(base.history.logFramesAfter[commit]) * kFrameBytes;
                if (end <= firstLogDamage) {
                    whole = commit + 1;
                }
            }
            for (const PreferenceEntry& entry : stateAfter(whole)) {
                check(contains(opened, entry), "a commit whole before the damage lost: " + entry.key);
            }
        }
        store->setInt("fuzz.number", -7);
        check(store->commit(), "a store that started cannot commit");
        opened = store->entries();
    }
    engine::ConsoleLog log;
    log.setCapture(true);
    std::string error;
    const auto reopened = engine::PreferencesStore::open(fixture.database, log, &error);
    check(reopened != nullptr, "the store does not start a second time: " + error);
    check(!log.contains("is damaged"), "the second start finds damage again");
    check(reopened->entries() == opened, "the second start holds other entries");
    return 0;
}
