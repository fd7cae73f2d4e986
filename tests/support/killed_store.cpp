/*
 * Produces a preferences database as a SIGKILL leaves it, along with what had been committed by
 * then. A forked child opens the store, commits the consent and then the unlocks one by one, and
 * after each commit appends a line to a side file. A second SQLite connection in the child decides
 * whether the log can be folded. Once the child is dead, the parent parses the side file into a
 * KilledStore and deletes it.
 */
#include "tests/support/killed_store.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

namespace testing_support {

int runInChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // _exit skips the exit handlers and stream buffers copied from the parent, which would
        // otherwise run or be written twice.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// Number 3 gives the key "3_Item3" with the value "False".
engine::PreferenceEntry unlockEntry(int number) {
    return {std::to_string(number) + "_Item" + std::to_string(number), engine::PreferenceKind::String,
            "False"};
}

std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

KilledStore writeKilledStore(const std::filesystem::path& database, int unlocks, LogShape shape,
                             std::optional<std::chrono::microseconds> killAfter) {
    // The child writes what it committed to a file, line by line, before it is killed.
    const std::filesystem::path record = database.string() + ".commits";
    const auto body = [&] {
        engine::ConsoleLog log;
        auto store = engine::PreferencesStore::open(database, log, nullptr);
        if (!store) {
            return 2;
        }
        std::ofstream out(record);
        // One line per commit: the log's size in bytes, then key, kind and value for each entry,
        // split by tabs. The flush hands the line to the system, so it outlives the process. A
        // timed kill can land between a commit and its line, so the store may hold one commit more
        // than the record.
        const auto committed = [&] {
            std::error_code noLog;
            const std::uintmax_t logBytes = std::filesystem::file_size(database.string() + "-wal", noLog);
            out << (noLog ? 0 : logBytes);
            for (const engine::PreferenceEntry& entry : store->entries()) {
                out << '\t' << entry.key << '\t'
                    << (entry.kind == engine::PreferenceKind::Int ? "int" : "string") << '\t' << entry.value;
            }
            out << '\n' << std::flush;
        };
        store->setInt("USERCONSENT", 1);
        store->commit();
        committed();
        sqlite3* reader = nullptr;
        if (shape != LogShape::Folded) {
            sqlite3_open_v2(database.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr);
            // BEGIN alone takes no snapshot; the SELECT does. While it is held, SQLite folds no
            // frame newer than it, so the unlocks stay in the log.
            sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM preferences;", nullptr, nullptr, nullptr);
        }
        for (int number = 1; number <= unlocks; ++number) {
            if (number == unlocks && shape == LogShape::FoldedAtLast) {
                sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
                // Closing must not fold the log itself; that is left to the last commit, which
                // follows.
                sqlite3_db_config(reader, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
                sqlite3_close(reader);
            }
            const engine::PreferenceEntry unlock = unlockEntry(number);
            store->setString(unlock.key, unlock.value);
            store->commit();
            committed();
        }
        if (killAfter) {
            // A child that finishes early waits here for the parent's timed kill.
            pause();
        }
        // No destructor runs after this, so the store is never closed in an orderly way.
        raise(SIGKILL);
        return 3;
    };
    int status = 0;
    if (killAfter) {
        // Forked here because runInChild() waits at once and gives no pid to kill.
        const pid_t child = fork();
        if (child == 0) {
            _exit(body());
        }
        usleep(static_cast<useconds_t>(killAfter->count()));
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    } else {
        status = runInChild(body);
    }
    KilledStore killed;
    killed.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    std::ifstream in(record);
    std::string line;
    while (std::getline(in, line)) {
        // A complete line ends in a newline, so getline meets the end of the file only on a
        // partial one.
        if (in.eof()) {
            break;  // a line the kill cut short
        }
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
            fields.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        fields.push_back(line.substr(start));
        const std::uintmax_t logBytes = std::stoull(fields[0]);
        // The log is a 32-byte header, then frames of 24 bytes plus a 4096-byte page: 12392 bytes
        // give (12392 - 32) / 4120 = 3. The test for under 32 keeps the unsigned subtraction from
        // wrapping.
        killed.logFramesAfter.push_back(logBytes < 32 ? 0 : static_cast<int>((logBytes - 32) / (4096 + 24)));
        std::vector<engine::PreferenceEntry> entries;
        for (std::size_t at = 1; at + 2 < fields.size(); at += 3) {
            entries.push_back(
                {fields[at],
                 fields[at + 1] == "int" ? engine::PreferenceKind::Int : engine::PreferenceKind::String,
                 fields[at + 2]});
        }
        killed.committed.push_back(std::move(entries));
    }
    std::filesystem::remove(record);
    return killed;
}

}  // namespace testing_support
