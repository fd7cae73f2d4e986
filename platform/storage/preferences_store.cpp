// Sections, in order (each begins with a "// --- name ---" line):
//   schema          the table and its versions, what counts as damage, the aside name
//   the connection  SQLite handle and prepared statements
//   opening         length, integrity, schema and checksums checked; rows loaded; identity
//   writing         one transaction per commit, folded into the main file
//   the store       opening or setting aside with what still verifies, reads, writes, commit

#include "platform/storage/preferences_store.h"

#include <fmt/format.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <system_error>

#include "platform/os/console_log.h"
#include "platform/os/local_clock.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences_salvage.h"
#include "platform/storage/write_ahead_log.h"

namespace engine {

namespace {

// --- schema ----------------------------------------------------------------------------------

// Version 2 added the checksum column; a version 1 file gets it when it is opened.
constexpr int kSchemaVersion = 2;
// How long a commit waits for another process (the prefs command) to finish writing. Kept
// short because the wait stalls a frame; a commit that gives up is retried next frame.
constexpr int kBusyTimeoutMilliseconds = 100;

// `checksum` is entryChecksum() of the row: SQLite checks the file's structure, not what a
// damaged byte inside a value turned it into.
constexpr const char* kCreateTable = R"(
    CREATE TABLE preferences (
        key TEXT PRIMARY KEY NOT NULL,
        kind TEXT NOT NULL,
        value NOT NULL,
        checksum INTEGER NOT NULL,
        CHECK ((kind = 'string' AND typeof(value) = 'text') OR
               (kind = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))
    ) WITHOUT ROWID
)";
constexpr const char* kSetVersion = "PRAGMA user_version = 2";
// What version 1 made, kept to recognise its files; kAddChecksums brings one to version 2.
constexpr const char* kCreateSchemaVersion1 = R"(
    CREATE TABLE preferences (
        key TEXT PRIMARY KEY NOT NULL,
        kind TEXT NOT NULL,
        value NOT NULL,
        CHECK ((kind = 'string' AND typeof(value) = 'text') OR
               (kind = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))
    ) WITHOUT ROWID;
    PRAGMA user_version = 1;
)";
constexpr const char* kAddChecksums = R"(
    ALTER TABLE preferences ADD COLUMN checksum INTEGER NOT NULL DEFAULT 0;
    PRAGMA user_version = 2;
)";
// The smallest page SQLite writes: a shorter main file holds no database, and SQLite would
// take an empty one for a new database.
constexpr std::uintmax_t kSmallestDatabaseBytes = 512;
// Where page 1 holds the application id, which the store sets to a random number of its own
// when it creates a database. Every commit writes it again, so every commit's frames in the
// log carry page 1 and show which database they belong to.
constexpr std::size_t kIdentityOffset = 68;
// The journal the database keeps: WAL, except in a browser page. There WAL's index (the -shm
// file, which SQLite maps) would only be a copy in the page's memory file system, and committed
// pages would wait in the -wal file for a checkpoint; with a rollback journal every commit is
// whole in the database file itself, which is what the page writes back to its storage after
// the frame.
#ifdef __EMSCRIPTEN__
constexpr std::string_view kJournalMode = "delete";
#else
constexpr std::string_view kJournalMode = "wal";
#endif

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// What went wrong while opening: locks, permissions, a full disk and I/O errors leave the
// file alone and fail the open, because its data may be fine; anything else the file does
// (a header that is not SQLite's, a damaged page, a schema that cannot be prepared) makes it
// no usable preferences database, and it is set aside.
enum class OpenFailure { None, Damaged, Other };

OpenFailure classify(int resultCode) {
    switch (resultCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_NOLFS:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
            return OpenFailure::Other;
        default:
            return OpenFailure::Damaged;
    }
}

// The connection's last error, with the system's reason when there is one: "disk I/O error
// (No space left on device)".
std::string errorOf(sqlite3* db) {
    std::string text = sqlite3_errmsg(db);
    const int system = sqlite3_system_errno(db);
    if (system != 0) {
        text += " (" + std::error_code(system, std::generic_category()).message() + ")";
    }
    return text;
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string_view()
                           : std::string_view(text, sqlite3_column_bytes(statement, column));
}

// The objects a database's schema holds, one line each (type, name, table and SQL, runs of
// white space as one space), in order; nothing when the schema cannot be read.
std::optional<std::vector<std::string>> schemaOf(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY type, name", -1,
                           &raw, nullptr) != SQLITE_OK) {
        return std::nullopt;
    }
    const Statement rows(raw);
    std::vector<std::string> objects;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string line;
        for (int column = 0; column < 4; ++column) {
            line += column == 0 ? "" : "\n";
            bool space = false;
            for (const char c : columnText(rows.get(), column)) {
                if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                    space = true;
                    continue;
                }
                if (space && !line.empty() && line.back() != '\n') {
                    line += ' ';
                }
                space = false;
                line += c;
            }
        }
        objects.push_back(std::move(line));
    }
    return result == SQLITE_DONE ? std::optional(std::move(objects)) : std::nullopt;
}

// The schema that `statements`, run in order on an empty database, make.
std::vector<std::string> schemaMadeBy(std::initializer_list<const char*> statements) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    const DatabaseHandle db(raw);
    for (const char* sql : statements) {
        sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
    }
    return schemaOf(raw).value_or(std::vector<std::string>());
}

bool bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC: the text outlives the statement's step.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) ==
           SQLITE_OK;
}

// A name beside the database that nothing uses yet: prefs.sqlite3.damaged-20240307-091501.
std::filesystem::path asideName(const std::filesystem::path& databasePath) {
    const LocalDateTime now = SystemClock().now();
    const std::string stem =
        databasePath.string() + fmt::format(".damaged-{:04}{:02}{:02}-{:02}{:02}{:02}", now.year, now.month,
                                            now.day, now.hour, now.minute, now.second);
    std::filesystem::path candidate = stem;
    std::error_code ignored;
    const auto taken = [&ignored](const std::filesystem::path& name) {
        return std::filesystem::exists(name, ignored) ||
               std::filesystem::exists(name.string() + "-wal", ignored);
    };
    for (int suffix = 2; taken(candidate); ++suffix) {
        candidate = stem + fmt::format("-{}", suffix);
    }
    return candidate;
}

// Moves the WAL of a database just set aside beside it; the shared-memory index is rebuilt
// from the WAL when needed, so it goes.
void moveJournalAside(const std::filesystem::path& databasePath, const std::filesystem::path& aside,
                      std::error_code* code) {
    const std::filesystem::path wal = databasePath.string() + "-wal";
    std::error_code ignored;
    if (std::filesystem::exists(wal, ignored) && std::filesystem::file_size(wal, ignored) > 0) {
        std::filesystem::rename(wal, aside.string() + "-wal", *code);
    } else {
        std::filesystem::remove(wal, *code);
    }
    if (!*code) {
        std::filesystem::remove(databasePath.string() + "-shm", *code);
    }
}

}  // namespace

// --- the connection --------------------------------------------------------------------------

// The SQLite side of the store: the connection and its prepared statements.
class PreferencesStore::Database {
  public:
    struct Opened {
        std::unique_ptr<Database> database;
        std::map<std::string, Value, std::less<>> values;
        OpenFailure failure = OpenFailure::None;
        std::string reason;
        std::vector<std::string> warnings;
    };

    // `log` is what inspectWriteAheadLog() found before anything opened the files.
    static Opened open(const std::filesystem::path& path, const WriteAheadLogReport& log);
    // Makes a new database with its schema and identity at `path`, which must not exist yet;
    // true too when another process made it first.
    static bool create(const std::filesystem::path& path, std::string* reason);

    explicit Database(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }

    // One transaction with every pending change; false with the reason, and whether the disk
    // is full, when it did not commit.
    bool write(bool deleteAll, const PendingChanges& changes, std::string* reason, bool* diskFull);
    // Copies what the log holds into the main file. Never waits: frames a reader still needs
    // stay in the log until a later fold. True when the main file holds every commit.
    bool fold();

  private:
    bool execute(const char* sql) {
        return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    bool prepare(const char* sql, Statement* statement);
    // Runs a statement that yields no rows, then resets it for the next use.
    bool run(sqlite3_stmt* statement);
    std::string lastError() const { return errorOf(db_.get()); }

    // Opened::failure and reason from the connection's last error.
    void fail(Opened* opened, OpenFailure failure = OpenFailure::None) const;
    void damaged(Opened* opened, std::string reason) const {
        opened->failure = OpenFailure::Damaged;
        opened->reason = std::move(reason);
    }
    bool checkLength(Opened* opened, bool walHasFrames);
    bool checkIntegrity(Opened* opened);
    // The schema's version, creating the schema in an empty file; 0 when it is not usable.
    int checkSchema(Opened* opened);
    bool load(Opened* opened, int schemaVersion);
    bool addChecksums(Opened* opened);
    // Gives a database without one its random identity; prepares the statement that writes it
    // again in every commit.
    bool stampIdentity(Opened* opened);

    std::filesystem::path path_;
    DatabaseHandle db_;  // declared before the statements, so they are finalized first
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement upsert_;
    Statement erase_;
    Statement eraseAll_;
    Statement stamp_;
};

bool PreferencesStore::Database::prepare(const char* sql, Statement* statement) {
    sqlite3_stmt* raw = nullptr;
    const int result = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement->reset(raw);
    return result == SQLITE_OK;
}

bool PreferencesStore::Database::run(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result == SQLITE_DONE;
}

void PreferencesStore::Database::fail(Opened* opened, OpenFailure failure) const {
    opened->failure = failure != OpenFailure::None ? failure : classify(sqlite3_extended_errcode(db_.get()));
    opened->reason = lastError();
}

// --- opening ---------------------------------------------------------------------------------

PreferencesStore::Database::Opened PreferencesStore::Database::open(const std::filesystem::path& path,
                                                                    const WriteAheadLogReport& log) {
    Opened opened;
    auto database = std::make_unique<Database>(path);
    sqlite3* raw = nullptr;
    const int result =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database->db_.reset(raw);
    if (result != SQLITE_OK) {
        opened.failure = OpenFailure::Other;
        opened.reason = raw != nullptr ? errorOf(raw) : sqlite3_errstr(result);
        return opened;
    }
    // Until the file is found sound, closing must leave it and its WAL as they are: a
    // damaged file is set aside as it was found, and a locked one is not touched at all.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
    if (sqlite3_db_readonly(raw, "main") == 1) {
        opened.failure = OpenFailure::Other;
        opened.reason = "the file is read-only";
        return opened;
    }

    // The first statement reads the file header: a file that is not SQLite fails here.
    Statement journalMode;
    const std::string setJournal = fmt::format("PRAGMA journal_mode = {}", kJournalMode);
    if (!database->prepare(setJournal.c_str(), &journalMode) ||
        sqlite3_step(journalMode.get()) != SQLITE_ROW) {
        database->fail(&opened);
        return opened;
    }
    if (columnText(journalMode.get(), 0) != kJournalMode) {
        opened.warnings.push_back(fmt::format("preferences database \"{}\" cannot use {} mode; using \"{}\"",
                                              path.string(), kJournalMode == "wal" ? "WAL" : kJournalMode,
                                              columnText(journalMode.get(), 0)));
    }
    journalMode.reset();

    // In WAL mode NORMAL syncs at checkpoints only: a commit survives the process being killed,
    // though not always a power cut, and costs no fsync per frame.
    if (!database->execute("PRAGMA synchronous = NORMAL")) {
        database->fail(&opened);
        return opened;
    }
    if (!database->checkLength(&opened, log.hasFrames) || !database->checkIntegrity(&opened)) {
        return opened;
    }
    const int schemaVersion = database->checkSchema(&opened);
    if (schemaVersion == 0 || !database->load(&opened, schemaVersion) ||
        (schemaVersion == 1 && !database->addChecksums(&opened))) {
        return opened;
    }
    if (!database->prepare("BEGIN IMMEDIATE", &database->begin_) ||
        !database->prepare("COMMIT", &database->commit_) ||
        !database->prepare("ROLLBACK", &database->rollback_) ||
        !database->prepare(
            "INSERT OR REPLACE INTO preferences (key, kind, value, checksum) VALUES (?1, ?2, ?3, ?4)",
            &database->upsert_) ||
        !database->prepare("DELETE FROM preferences WHERE key = ?1", &database->erase_) ||
        !database->prepare("DELETE FROM preferences", &database->eraseAll_) ||
        !database->stampIdentity(&opened)) {
        database->fail(&opened);
        return opened;
    }
    // Sound: what the log held goes into the main file early in the run (foldOpenedLog), not
    // at its end.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    opened.database = std::move(database);
    return opened;
}

bool PreferencesStore::Database::create(const std::filesystem::path& path, std::string* reason) {
    const std::string prefix = path.filename().string() + ".creating-";
    // What a process killed while creating left behind.
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), code)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) {
            const std::string pid = name.substr(prefix.size(), name.find('-', prefix.size()) - prefix.size());
            const pid_t creator = static_cast<pid_t>(std::atoi(pid.c_str()));
            if (creator <= 0 || (kill(creator, 0) != 0 && errno == ESRCH)) {
                std::filesystem::remove(entry.path(), code);
            }
        }
    }
    const std::filesystem::path made = path.parent_path() / (prefix + std::to_string(getpid()));
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(made.string() + suffix, code);
    }
    Opened opened = open(made, WriteAheadLogReport{});
    // Closing folds the log in and removes it: the file is whole on its own.
    opened.database.reset();
    if (opened.failure != OpenFailure::None) {
        *reason = opened.reason;
        std::filesystem::remove(made, code);
        return false;
    }
    // A link, unlike a rename, never replaces a database another process made meanwhile; a
    // file system without links gets the rename (a browser page's says EMLINK).
    bool given = ::link(made.c_str(), path.c_str()) == 0 || errno == EEXIST;
    if (!given &&
        (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EMLINK || errno == ENOSYS)) {
        std::filesystem::rename(made, path, code);
        given = !code;
    } else if (!given) {
        code = std::error_code(errno, std::generic_category());
    }
    if (!given) {
        *reason = code.message();
    }
    std::filesystem::remove(made, code);
    return given;
}

// SQLite reads a file cut short as if the missing bytes were zeros, so a cut through the
// last page passes every check of the pages; the length has to agree with the page count.
// While the WAL holds frames the file may still lack pages that only the WAL has, but it is
// never longer: the store never shrinks its database.
bool PreferencesStore::Database::checkLength(Opened* opened, bool walHasFrames) {
    Statement pageSize;
    Statement pageCount;
    if (!prepare("PRAGMA page_size", &pageSize) || sqlite3_step(pageSize.get()) != SQLITE_ROW ||
        !prepare("PRAGMA page_count", &pageCount) || sqlite3_step(pageCount.get()) != SQLITE_ROW) {
        fail(opened);
        return false;
    }
    const auto bytesPerPage = static_cast<std::uintmax_t>(sqlite3_column_int64(pageSize.get(), 0));
    const auto pages = static_cast<std::uintmax_t>(sqlite3_column_int64(pageCount.get(), 0));
    std::error_code code;
    const std::uintmax_t length = std::filesystem::file_size(path_, code);
    if (code) {
        opened->failure = OpenFailure::Other;
        opened->reason = code.message();
        return false;
    }
    if (bytesPerPage == 0 || length % bytesPerPage != 0) {
        damaged(opened, fmt::format("the file is {} bytes long, not a whole number of {}-byte pages", length,
                                    bytesPerPage));
        return false;
    }
    const std::uintmax_t expected = pages * bytesPerPage;
    if (walHasFrames ? length > expected : length != expected) {
        damaged(opened, fmt::format("the file holds {} pages but the database counts {}",
                                    length / bytesPerPage, pages));
        return false;
    }
    return true;
}

// The full check: unlike quick_check it also finds keys out of order, which make a write
// add a second row for a key instead of replacing the first.
bool PreferencesStore::Database::checkIntegrity(Opened* opened) {
    Statement check;
    if (!prepare("PRAGMA integrity_check(1)", &check) || sqlite3_step(check.get()) != SQLITE_ROW) {
        fail(opened);
        return false;
    }
    if (columnText(check.get(), 0) != "ok") {
        damaged(opened, fmt::format("integrity check: {}", columnText(check.get(), 0)));
        return false;
    }
    return true;
}

int PreferencesStore::Database::checkSchema(Opened* opened) {
    // Creating the schema and checking that the file is empty happen in one write
    // transaction, so two processes starting at once cannot both create it.
    if (!execute("BEGIN IMMEDIATE")) {
        fail(opened);
        return 0;
    }
    Statement version;
    Statement objects;
    if (!prepare("PRAGMA user_version", &version) || sqlite3_step(version.get()) != SQLITE_ROW ||
        !prepare("SELECT count(*) FROM sqlite_schema", &objects) ||
        sqlite3_step(objects.get()) != SQLITE_ROW) {
        fail(opened);
        execute("ROLLBACK");
        return 0;
    }
    const int schemaVersion = sqlite3_column_int(version.get(), 0);
    const bool empty = sqlite3_column_int64(objects.get(), 0) == 0;
    version.reset();
    objects.reset();

    if (schemaVersion == 0 && empty) {
        if (!execute(kCreateTable) || !execute(kSetVersion) || !execute("COMMIT")) {
            fail(opened);
            execute("ROLLBACK");
            return 0;
        }
        return kSchemaVersion;
    }
    execute("ROLLBACK");
    if (schemaVersion != 1 && schemaVersion != kSchemaVersion) {
        damaged(opened, schemaVersion == 0 ? "it holds other tables"
                                           : fmt::format("unknown schema version {}", schemaVersion));
        return 0;
    }
    // A table defined otherwise than the store defines it (a changed CHECK, say) would open
    // and then refuse every commit.
    const std::optional<std::vector<std::string>> schema = schemaOf(db_.get());
    if (!schema) {
        fail(opened);
        return 0;
    }
    const bool known = schemaVersion == 1
                           ? *schema == schemaMadeBy({kCreateSchemaVersion1})
                           : *schema == schemaMadeBy({kCreateTable, kSetVersion}) ||
                                 *schema == schemaMadeBy({kCreateSchemaVersion1, kAddChecksums});
    if (!known) {
        damaged(opened, "its table is not defined as the store defines it");
        return 0;
    }
    return schemaVersion;
}

bool PreferencesStore::Database::load(Opened* opened, int schemaVersion) {
    const bool checked = schemaVersion >= 2;
    Statement select;
    if (!prepare(checked ? "SELECT key, kind, value, checksum FROM preferences"
                         : "SELECT key, kind, value FROM preferences",
                 &select)) {
        // A plain SQL error here means the table or its columns are missing: another schema.
        fail(opened, sqlite3_errcode(db_.get()) == SQLITE_ERROR ? OpenFailure::Damaged : OpenFailure::None);
        return false;
    }
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(select.get())) == SQLITE_ROW) {
        // A row the table's CHECK forbids, or one whose checksum fails, means the file was
        // changed behind our back, and its contents cannot be trusted as a whole.
        std::string problem;
        auto row = readPreferenceRow(select.get(), checked, &problem);
        if (!row) {
            damaged(opened, std::move(problem));
            return false;
        }
        const std::string key = row->first;
        if (!opened->values.emplace(std::move(row->first), std::move(row->second)).second) {
            damaged(opened, fmt::format("entry \"{}\" is there twice", key));
            return false;
        }
    }
    if (result != SQLITE_DONE) {
        fail(opened);
        return false;
    }
    return true;
}

// Gives a version 1 file the checksum column, filled from the values just loaded, in one
// transaction: a failure leaves the file as it was.
bool PreferencesStore::Database::addChecksums(Opened* opened) {
    Statement update;
    bool added = execute("BEGIN IMMEDIATE") && execute(kAddChecksums) &&
                 prepare("UPDATE preferences SET checksum = ?2 WHERE key = ?1", &update);
    for (auto entry = opened->values.begin(); added && entry != opened->values.end(); ++entry) {
        const PreferenceEntry row = entryOf(entry->first, entry->second);
        const std::string_view kind = row.kind == PreferenceKind::String ? "string" : "int";
        added = bindText(update.get(), 1, row.key) &&
                sqlite3_bind_int64(update.get(), 2, entryChecksum(row.key, kind, row.value)) == SQLITE_OK &&
                run(update.get());
    }
    if (!added || !execute("COMMIT")) {
        fail(opened);
        execute("ROLLBACK");
        return false;
    }
    return true;
}

bool PreferencesStore::Database::stampIdentity(Opened* opened) {
    Statement read;
    if (!prepare("PRAGMA application_id", &read) || sqlite3_step(read.get()) != SQLITE_ROW) {
        fail(opened);
        return false;
    }
    std::int32_t identity = sqlite3_column_int(read.get(), 0);
    read.reset();
    if (identity == 0) {
        while (identity == 0) {
            sqlite3_randomness(sizeof identity, &identity);
        }
        const std::string set = fmt::format("BEGIN IMMEDIATE; PRAGMA application_id = {}; COMMIT", identity);
        if (!execute(set.c_str())) {
            fail(opened);
            execute("ROLLBACK");
            return false;
        }
    }
    return prepare(fmt::format("PRAGMA application_id = {}", identity).c_str(), &stamp_);
}

// --- writing ---------------------------------------------------------------------------------

bool PreferencesStore::Database::write(bool deleteAll, const PendingChanges& changes, std::string* reason,
                                       bool* diskFull) {
    bool written = run(begin_.get()) && (!deleteAll || run(eraseAll_.get()));
    for (auto change = changes.begin(); written && change != changes.end(); ++change) {
        const auto& [key, value] = *change;
        if (!value) {
            written = bindText(erase_.get(), 1, key) && run(erase_.get());
        } else if (const auto* text = std::get_if<std::string>(&*value)) {
            written =
                bindText(upsert_.get(), 1, key) && bindText(upsert_.get(), 2, "string") &&
                bindText(upsert_.get(), 3, *text) &&
                sqlite3_bind_int64(upsert_.get(), 4, entryChecksum(key, "string", *text)) == SQLITE_OK &&
                run(upsert_.get());
        } else {
            const int number = std::get<int>(*value);
            written = bindText(upsert_.get(), 1, key) && bindText(upsert_.get(), 2, "int") &&
                      sqlite3_bind_int(upsert_.get(), 3, number) == SQLITE_OK &&
                      sqlite3_bind_int64(upsert_.get(), 4,
                                         entryChecksum(key, "int", std::to_string(number))) == SQLITE_OK &&
                      run(upsert_.get());
        }
    }
    written = written && run(stamp_.get()) && run(commit_.get());
    if (!written) {
        *reason = lastError();
        *diskFull = (sqlite3_extended_errcode(db_.get()) & 0xff) == SQLITE_FULL;
        // A failed COMMIT can leave the transaction open; some errors already rolled it back.
        if (sqlite3_get_autocommit(db_.get()) == 0) {
            run(rollback_.get());
        }
    }
    return written;
}

bool PreferencesStore::Database::fold() {
    int logFrames = 0;
    int copied = 0;
    const int result =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
    return result == SQLITE_OK && copied >= logFrames;
}

// --- the store -------------------------------------------------------------------------------

std::unique_ptr<PreferencesStore> PreferencesStore::open(const std::filesystem::path& databasePath,
                                                         ConsoleLog& log, std::string* error) {
    const auto setError = [error](std::string text) {
        if (error != nullptr) {
            *error = std::move(text);
        }
    };
    const std::filesystem::path directory =
        databasePath.has_parent_path() ? databasePath.parent_path() : std::filesystem::path(".");
    std::string reason;
    if (!prepareWritableDirectory(directory, &reason)) {
        setError(fmt::format("cannot keep preferences in \"{}\": {}", databasePath.string(), reason));
        return nullptr;
    }

    // The log is read before SQLite opens anything: SQLite would drop a damaged log's later
    // frames, or replay a foreign one, without a word. A log another process is writing is
    // left to SQLite.
    const WriteAheadLogReport journal = inspectWriteAheadLog(databasePath, kIdentityOffset);
    std::optional<std::string> damage = journal.damage;
    if (!damage && journal.mainFileExists && journal.mainFileBytes < kSmallestDatabaseBytes &&
        !journal.inUse) {
        damage = fmt::format("the file is {} bytes long, too short for a database", journal.mainFileBytes);
    }
    // A new database is made whole under another name and then given its own, so a kill in
    // the middle never leaves an empty file behind, which would read as damage.
    const auto create = [&databasePath, &setError, &reason] {
        if (!Database::create(databasePath, &reason)) {
            setError(fmt::format("cannot create the preferences database \"{}\": {}", databasePath.string(),
                                 reason));
            return false;
        }
        return true;
    };
    Database::Opened opened;
    if (!damage) {
        if (!journal.mainFileExists && !create()) {
            return nullptr;
        }
        opened = Database::open(databasePath, journal);
        if (opened.failure == OpenFailure::Damaged) {
            damage = opened.reason;
        }
    }
    std::optional<SalvagedPreferences> salvaged;
    if (damage) {
        // Nothing was folded into the main file: it and its log move aside as they were, and
        // only the rows that still verify go into the new database.
        const std::filesystem::path aside = asideName(databasePath);
        std::error_code code;
        if (journal.mainFileExists) {
            std::filesystem::rename(databasePath, aside, code);
        }
        if (!code) {
            moveJournalAside(databasePath, aside, &code);
        }
        if (code) {
            setError(fmt::format("preferences database \"{}\" is damaged ({}) and cannot be moved aside: {}",
                                 databasePath.string(), *damage, code.message()));
            return nullptr;
        }
        salvaged = salvagePreferences(aside, aside.string() + "-wal", journal, kCreateTable);
        std::error_code absent;
        const std::string moved = journal.mainFileExists ? fmt::format("moved it to \"{}\"", aside.string())
                                  : std::filesystem::exists(aside.string() + "-wal", absent)
                                      ? fmt::format("moved its log to \"{}-wal\"", aside.string())
                                      : std::string("removed its index");
        const std::string kept =
            salvaged->values.empty()
                ? std::string("starting with empty preferences")
                : fmt::format("starting again with the {} entries that read back as written",
                              salvaged->values.size());
        const std::string unread = salvaged->unreadable == 0
                                       ? std::string()
                                       : fmt::format("; {} entries could not be read", salvaged->unreadable);
        log.warning(fmt::format("preferences database \"{}\" is damaged ({}); {} and {}{}",
                                databasePath.string(), *damage, moved, kept, unread));
        if (!create()) {
            return nullptr;
        }
        opened = Database::open(databasePath, WriteAheadLogReport{});
    }
    if (opened.failure != OpenFailure::None) {
        setError(fmt::format("cannot open the preferences database \"{}\": {}", databasePath.string(),
                             opened.reason));
        return nullptr;
    }
    for (const std::string& warning : opened.warnings) {
        log.warning(warning);
    }
    auto store = std::make_unique<PreferencesStore>(Token{}, std::move(opened.database), &log);
    store->values_ = std::move(opened.values);
    if (salvaged) {
        for (auto& [key, value] : salvaged->values) {
            store->set(key, std::move(value));
        }
        store->commit();
    }
    return store;
}

std::unique_ptr<PreferencesStore> PreferencesStore::inMemory() {
    return std::make_unique<PreferencesStore>(Token{}, nullptr, nullptr);
}

PreferencesStore::PreferencesStore(Token, std::unique_ptr<Database> database, ConsoleLog* log)
    : database_(std::move(database)), log_(log != nullptr ? *log : ownLog_) {}

PreferencesStore::~PreferencesStore() {
    commit();
}

void PreferencesStore::foldOpenedLog() {
    if (openedLogFolded_) {
        return;
    }
    openedLogFolded_ = true;
    if (database_) {
        database_->fold();
    }
}

bool PreferencesStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::string PreferencesStore::getString(std::string_view key, std::string_view fallback) const {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        if (const auto* text = std::get_if<std::string>(&found->second)) {
            return *text;
        }
    }
    return std::string(fallback);
}

int PreferencesStore::getInt(std::string_view key, int fallback) const {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        if (const auto* number = std::get_if<int>(&found->second)) {
            return *number;
        }
    }
    return fallback;
}

PreferenceEntry PreferencesStore::entryOf(const std::string& key, const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return {key, PreferenceKind::String, *text};
    }
    return {key, PreferenceKind::Int, std::to_string(std::get<int>(value))};
}

std::optional<PreferenceEntry> PreferencesStore::entry(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return entryOf(found->first, found->second);
}

std::vector<PreferenceEntry> PreferencesStore::entries() const {
    std::vector<PreferenceEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        entries.push_back(entryOf(key, value));
    }
    return entries;
}

void PreferencesStore::set(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found != values_.end() && found->second == value) {
        return;
    }
    if (found != values_.end()) {
        found->second = value;
    } else {
        values_.emplace(key, value);
    }
    const auto pending = pending_.find(key);
    if (pending != pending_.end()) {
        pending->second = std::move(value);
    } else {
        pending_.emplace(key, std::move(value));
    }
}

void PreferencesStore::setString(std::string_view key, std::string_view value) {
    set(key, Value(std::string(value)));
}

void PreferencesStore::setInt(std::string_view key, int value) {
    set(key, Value(value));
}

void PreferencesStore::deleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return;
    }
    values_.erase(found);
    const auto pending = pending_.find(key);
    if (deleteAllPending_ && pending != pending_.end()) {
        // Written after a pending delete-all: not in the database, so nothing to delete there.
        pending_.erase(pending);
    } else if (pending != pending_.end()) {
        pending->second.reset();
    } else {
        pending_.emplace(key, std::nullopt);
    }
}

void PreferencesStore::deleteAll() {
    if (values_.empty() && !hasPendingChanges()) {
        return;
    }
    values_.clear();
    pending_.clear();
    deleteAllPending_ = true;
}

std::vector<std::string> PreferencesStore::pendingKeys() const {
    std::vector<std::string> keys;
    if (deleteAllPending_) {
        keys.emplace_back("every key");
    }
    for (const auto& change : pending_) {
        keys.push_back(change.first);
    }
    return keys;
}

bool PreferencesStore::commit() {
    if (!hasPendingChanges()) {
        return true;
    }
    std::string reason;
    bool diskFull = false;
    if (database_ && !database_->write(deleteAllPending_, pending_, &reason, &diskFull)) {
        const SaveTrouble trouble = diskFull ? SaveTrouble::DiskFull : SaveTrouble::Other;
        if (trouble_ == SaveTrouble::None) {
            log_.error(fmt::format("cannot save preferences to \"{}\": {}; keeping the changes to try again",
                                   database_->path().string(), reason));
        }
        troubleText_ = std::move(reason);
        trouble_ = trouble;
        return false;
    }
    if (database_) {
        // A reader of another process may hold frames back; the next commit folds them.
        database_->fold();
        openedLogFolded_ = true;
    }
    pending_.clear();
    deleteAllPending_ = false;
    if (trouble_ != SaveTrouble::None) {
        log_.info("preferences saved again");
        trouble_ = SaveTrouble::None;
        troubleText_.clear();
    }
    return true;
}

}  // namespace engine
