#pragma once

#include <filesystem>
#include <string_view>

#include "platform/storage/preference_rows.h"
#include "platform/storage/write_ahead_log.h"

namespace engine {

struct SalvagedPreferences {
    PreferenceValues values;
    // Rows that were found but did not verify: they are not among the values.
    int unreadable = 0;
    // Values of the log's verified commits are among them.
    bool fromLog = false;
};

// What can still be read of a preferences database set aside as damaged: the rows of the
// main file alone that verify, then, over them (beside them, when the log's index says the
// main file already holds those commits), those of the snapshot its log's verified commits
// make. Nothing of a log from another database. A missing or unusable main file is
// read through the log's last page 1; a table whose definition no longer reads (a flipped
// bit in its SQL) is read with `tableDefinition`, the store's CREATE TABLE, written over it.
// Works on copies in a scratch folder of the system's temporary directory: what was set
// aside stays as it was found.
SalvagedPreferences salvagePreferences(const std::filesystem::path& mainFile,
                                       const std::filesystem::path& logFile, const WriteAheadLogReport& log,
                                       std::string_view tableDefinition);

}  // namespace engine
