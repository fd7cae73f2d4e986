#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/preferences_store.h"

namespace testing_support {

// Runs `body` in a forked child and gives its wait status. The child never returns into the
// caller: it leaves through _exit or a signal.
int runInChild(const std::function<int()>& body);

// Where a killed store's commits are: all folded into the main file; all in the log, none
// folded, because another connection (the prefs command, say) held a read transaction from
// before the first reward; or all in the log and all folded too, that reader having let go
// before the last reward, whose commit then folded everything.
enum class LogShape { Folded, HeldInLog, FoldedAtLast };

// A preferences store as a game killed at its last reward leaves it: consent given and
// committed, then `unlocks` rewards each committed in a frame of its own, then SIGKILL. With
// `killAfter` the child is killed that long after it starts instead, wherever it then is:
// opening, committing, folding or done.
struct KilledStore {
    bool killed = false;
    // What the store held after each commit, the consent's first.
    std::vector<std::vector<engine::PreferenceEntry>> committed;
    // The log's length in frames after each commit.
    std::vector<int> logFramesAfter;
};
KilledStore writeKilledStore(const std::filesystem::path& database, int unlocks, LogShape shape,
                             std::optional<std::chrono::microseconds> killAfter = std::nullopt);

// The lock key and unlocked value of reward `number` (from 1).
engine::PreferenceEntry unlockEntry(int number);

std::string readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace testing_support
