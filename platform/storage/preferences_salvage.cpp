#include "platform/storage/preferences_salvage.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace engine {

namespace {

// The smallest page SQLite writes: a shorter file holds no database.
constexpr std::uintmax_t kSmallestDatabaseBytes = 512;

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// A folder of its own in the temporary directory, removed with everything in it.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code code;
        std::string pattern =
            (std::filesystem::temp_directory_path(code) / "tiffinora-salvage-XXXXXX").string();
        if (!code && ::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ignored);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::string readBytes(const std::filesystem::path& path, std::uintmax_t limit) {
    std::ifstream stream(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return bytes.size() > limit ? bytes.substr(0, limit) : bytes;
}

bool writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(stream.flush());
}

struct ReadRows {
    PreferenceValues values;
    int unreadable = 0;
};

using Connection = std::unique_ptr<sqlite3, CloseDatabase>;

Connection openCopy(const std::filesystem::path& database) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(database.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection db(raw);
    if (opened != SQLITE_OK) {
        return nullptr;
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return db;
}

// Writes the store's definition over the first table's in the copy's schema, under the
// store's table name, keeping its root page: what a damaged definition stood in front of
// reads again.
bool rewriteDefinition(const std::filesystem::path& database, std::string_view tableDefinition) {
    const Connection db = openCopy(database);
    if (!db) {
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_exec(db.get(), "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(
            db.get(),
            "UPDATE sqlite_schema SET name = 'preferences', tbl_name = 'preferences', sql = ?1 "
            "WHERE rowid = (SELECT min(rowid) FROM sqlite_schema WHERE type = 'table')",
            -1, &raw, nullptr) != SQLITE_OK) {
        return false;
    }
    const std::unique_ptr<sqlite3_stmt, FinalizeStatement> update(raw);
    // SQLite reads a schema's SQL only when it begins with the statement itself.
    const std::size_t start = std::min(tableDefinition.find_first_not_of(" \t\r\n"), tableDefinition.size());
    const std::string_view statement = tableDefinition.substr(start);
    sqlite3_bind_text(raw, 1, statement.data(), static_cast<int>(statement.size()), SQLITE_STATIC);
    return sqlite3_step(raw) == SQLITE_DONE;
}

std::optional<ReadRows> readRows(const std::filesystem::path& database) {
    const Connection db = openCopy(database);
    if (!db) {
        return std::nullopt;
    }
    sqlite3* raw = db.get();
    // Rows are read as far as they go; a damaged schema's CHECK does not stop a SELECT.
    sqlite3_stmt* statement = nullptr;
    // Columns by place, not by name: a flipped bit in a column's name leaves its values
    // readable. A table of three columns is from before rows carried checksums; any other
    // row must match its checksum.
    if (sqlite3_prepare_v2(raw, "SELECT * FROM preferences", -1, &statement, nullptr) != SQLITE_OK) {
        return std::nullopt;
    }
    const int columns = sqlite3_column_count(statement);
    const bool checked = columns != 3;
    if (columns < 3) {
        sqlite3_finalize(statement);
        return std::nullopt;
    }
    const std::unique_ptr<sqlite3_stmt, FinalizeStatement> select(statement);
    ReadRows rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string problem;
        auto row = readPreferenceRow(statement, checked, &problem);
        if (!row || !rows.values.emplace(std::move(row->first), std::move(row->second)).second) {
            ++rows.unreadable;
        }
    }
    // A step that fails (damaged pages) ends the reading; the rows before it are kept.
    return rows;
}

}  // namespace

SalvagedPreferences salvagePreferences(const std::filesystem::path& mainFile,
                                       const std::filesystem::path& logFile, const WriteAheadLogReport& log,
                                       std::string_view tableDefinition) {
    SalvagedPreferences salvaged;
    const ScratchFolder scratch;
    if (scratch.path().empty()) {
        return salvaged;
    }
    std::error_code code;
    const bool mainUsable = std::filesystem::is_regular_file(mainFile, code) &&
                            std::filesystem::file_size(mainFile, code) >= kSmallestDatabaseBytes;
    const std::string main = mainUsable ? readBytes(mainFile, UINTMAX_MAX) : std::string();

    // Read as it is, and when that finds no table, with the store's definition over its own.
    const auto read = [tableDefinition](const std::filesystem::path& copy) {
        std::optional<ReadRows> rows = readRows(copy);
        if (!rows && rewriteDefinition(copy, tableDefinition)) {
            rows = readRows(copy);
        }
        return rows;
    };
    std::optional<ReadRows> fromMain;
    if (mainUsable && writeBytes(scratch.path() / "main.sqlite3", main)) {
        fromMain = read(scratch.path() / "main.sqlite3");
    }
    std::optional<ReadRows> fromLog;
    const bool logUsable =
        !log.foreign && log.verifiedCommits > 0 && std::filesystem::is_regular_file(logFile, code);
    if (logUsable) {
        const std::string frames = readBytes(logFile, log.verifiedBytes);
        const auto readWith = [&](std::string_view base, const char* name) -> std::optional<ReadRows> {
            const std::filesystem::path copy = scratch.path() / name;
            if (!writeBytes(copy, base) || !writeBytes(copy.string() + "-wal", frames)) {
                return std::nullopt;
            }
            return read(copy);
        };
        if (mainUsable) {
            fromLog = readWith(main, "with-log.sqlite3");
        }
        if (!fromLog && log.lastPageOne) {
            fromLog = readWith(*log.lastPageOne, "log-only.sqlite3");
        }
    }

    if (fromMain) {
        salvaged.values = std::move(fromMain->values);
        salvaged.unreadable = fromMain->unreadable;
    }
    if (fromLog) {
        // Over the main file's rows, unless the main file is the newer: a key the log's
        // snapshot lacks may have been deleted since, but keeping a row is safer than losing it.
        salvaged.fromLog = true;
        for (auto& [key, value] : fromLog->values) {
            if (log.inMainFile) {
                salvaged.values.emplace(key, std::move(value));
            } else {
                salvaged.values.insert_or_assign(key, std::move(value));
            }
        }
        salvaged.unreadable += fromLog->unreadable;
    }
    return salvaged;
}

}  // namespace engine
