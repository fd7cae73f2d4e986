#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What a database's write-ahead log holds, read from the files themselves before SQLite
// opens them. SQLite replays a log's frames up to the first whose checksum fails and drops
// the rest without a word; reading the chain first tells a log cut short, flipped or taken
// from another database from one that a killed process left behind mid-write.
struct WriteAheadLogReport {
    // The main file is there, and how long it is.
    bool mainFileExists = false;
    std::uintmax_t mainFileBytes = 0;
    // The log holds at least one frame.
    bool hasFrames = false;
    // Another process has the database open: the log may change while it is read, so
    // nothing here is held against it.
    bool inUse = false;
    // Bytes of the log (header and frames) up to the last commit whose chain verifies; 0
    // without a usable header.
    std::uintmax_t verifiedBytes = 0;
    int verifiedCommits = 0;
    // The log does not belong to the main file beside it: nothing of it may be read.
    bool foreign = false;
    // The index says the main file already holds the verified commits: what the log has of
    // them is older than the main file.
    bool inMainFile = false;
    // Page 1 as the log's last verified commit left it, for reading a log whose main file
    // is missing.
    std::optional<std::string> lastPageOne;
    // What is wrong, in words that name the file; none when the log is sound or only ends
    // in a commit that never finished.
    std::optional<std::string> damage;
};

// Reads <database>-wal and <database>-shm (the index whose header records the last commit
// SQLite made) and the header of the main file. `identityOffset` is where in page 1 the
// store keeps the number that ties its log to it (4 bytes, big-endian, 0 for none yet);
// frames of page 1 that carry another number come from another database.
WriteAheadLogReport inspectWriteAheadLog(const std::filesystem::path& database, std::size_t identityOffset);

}  // namespace engine
