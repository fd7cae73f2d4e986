#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/os/console_log.h"
#include "platform/storage/preference_rows.h"

namespace engine {

enum class PreferenceKind { String, Int };

struct PreferenceEntry {
    std::string key;
    PreferenceKind kind = PreferenceKind::String;
    std::string value;  // the string, or the integer in decimal

    bool operator==(const PreferenceEntry&) const = default;
};

// Strings and 32-bit integers by key that outlive the run. Every value is held in memory,
// so reads never touch the disk; writes change memory at once and are written to the
// database, all in one transaction, by commit(). The scene commits at the end of every frame
// that changed something and at save, pause and quit, so a change is on disk before the next
// frame. A commit with nothing pending costs a branch.
//
// The database is one SQLite file in WAL mode with synchronous=NORMAL: a committed change
// survives the process being killed at any moment. Every commit that wrote something is
// folded into the main file at once, and so is the log an opening found, by the first commit
// or by foldOpenedLog() (the game calls it once its first frame is shown: the fold syncs the
// disk twice, which a start should not wait for). So a killed process leaves at most its
// commit in flight outside the main file, and the log of the run before until its first
// frame. Opening reads the log's
// frame chain before SQLite does (see write_ahead_log.h), then checks the file whole: its
// length against the page count, SQLite's full integrity check, and every row against the
// checksum written with it. A database that is not SQLite, is too short to be one, fails any
// of these, has another schema, or whose log is damaged, foreign or without its main file, is
// moved aside as it was found, with its log, and a warning; the store starts again with every
// row that still reads back as written (see preferences_salvage.h).
//
// Main thread only. The store does not see changes other processes make while it is open.
// Why commits fail, while they do.
enum class SaveTrouble { None, DiskFull, Other };

class PreferencesStore {
    // Lets only open() and inMemory() construct, while make_unique still works.
    struct Token {
        explicit Token() = default;
    };

  public:
    // Opens the database, creating it and its directory when missing. Gives null, with the
    // reason in error, when the directory cannot be created or written or the database
    // cannot be opened (for example, locked by another process or not readable). The log
    // must outlive the store: failed commits, the last one included, are reported there.
    static std::unique_ptr<PreferencesStore> open(const std::filesystem::path& databasePath, ConsoleLog& log,
                                                  std::string* error);
    // A store that keeps everything in memory only; commit() always succeeds.
    static std::unique_ptr<PreferencesStore> inMemory();

    class Database;
    PreferencesStore(Token, std::unique_ptr<Database> database, ConsoleLog* log);
    // Commits what is still pending.
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    bool hasKey(std::string_view key) const;
    // A missing key, or a key holding the other kind, reads as the fallback.
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    int getInt(std::string_view key, int fallback = 0) const;
    std::optional<PreferenceEntry> entry(std::string_view key) const;
    // Every entry, sorted by key.
    std::vector<PreferenceEntry> entries() const;

    // Writing the value a key already holds changes nothing and leaves nothing to commit.
    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, int value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the pending changes in one transaction. When that fails (disk full, read-only,
    // locked) the error is logged once per run of failures and the changes stay pending for
    // the next commit. True when nothing is left pending.
    bool commit();
    // The game code's "flush": the same as commit().
    bool save() { return commit(); }
    // Folds into the main file what the log held when the store was opened, unless a commit
    // did already. Costs a branch once done.
    void foldOpenedLog();
    bool hasPendingChanges() const { return deleteAllPending_ || !pending_.empty(); }
    // The keys whose changes are not kept yet, sorted; "every key" for a pending delete-all.
    std::vector<std::string> pendingKeys() const;

    // None while commits succeed; else why the last one failed, and its error in words. The
    // game reads it to tell the player once, rather than a line per failing frame.
    SaveTrouble saveTrouble() const { return trouble_; }
    const std::string& saveError() const { return troubleText_; }

  private:
    using Value = PreferenceValue;
    // nullopt: the key is to be deleted.
    using PendingChanges = std::map<std::string, std::optional<Value>, std::less<>>;

    static PreferenceEntry entryOf(const std::string& key, const Value& value);
    void set(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
    PendingChanges pending_;
    bool deleteAllPending_ = false;
    bool openedLogFolded_ = false;
    SaveTrouble trouble_ = SaveTrouble::None;
    std::string troubleText_;
    std::unique_ptr<Database> database_;  // null for an in-memory store
    ConsoleLog ownLog_;                   // the log when none was given: it prints nothing
    ConsoleLog& log_;
};

}  // namespace engine
