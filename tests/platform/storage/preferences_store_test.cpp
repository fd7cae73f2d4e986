// Sections, in order (each begins with a "// --- name ---" line):
//   fixture     bytes in and out of files, a forked child, a store in a temporary folder
//   values      kinds, deleting, what counts as a change
//   commits     reopening, closing, a killed process, a failed commit
//   damage      files cut, pages swapped, values changed, another store's journal, an old version
//   the folder  folders that cannot be made or written

#include "platform/storage/preferences_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>

#include "platform/os/console_log.h"
#include "tests/support/killed_store.h"
#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

// --- fixture ---------------------------------------------------------------------------------

using testing_support::runInChild;
const auto readBytes = testing_support::readFileBytes;
const auto writeBytes = testing_support::writeFileBytes;

class PreferencesStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { log_.setCapture(true); }

    std::unique_ptr<PreferencesStore> open() {
        std::string error;
        auto store = PreferencesStore::open(databasePath(), log_, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    std::filesystem::path databasePath() const { return dir_.path() / "prefs.sqlite3"; }

    std::vector<std::filesystem::path> asideFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    TemporaryDirectory dir_;
    ConsoleLog log_;
};

// --- values ----------------------------------------------------------------------------------

TEST(PreferencesStoreValues, StringsAndIntsAreSeparateKinds) {
    auto store = PreferencesStore::inMemory();
    store->setString("2_Burger", "True");
    store->setInt("showAds", 1);

    EXPECT_TRUE(store->hasKey("2_Burger"));
    EXPECT_TRUE(store->hasKey("showAds"));
    EXPECT_FALSE(store->hasKey("missing"));
    EXPECT_EQ(store->getString("2_Burger"), "True");
    EXPECT_EQ(store->getInt("showAds"), 1);

    // A key of the other kind reads as the fallback, as does a missing key.
    EXPECT_EQ(store->getInt("2_Burger", -7), -7);
    EXPECT_EQ(store->getString("showAds", "fallback"), "fallback");
    EXPECT_EQ(store->getString("missing", "True"), "True");
    EXPECT_EQ(store->getInt("missing"), 0);
    EXPECT_EQ(store->getString("missing"), "");

    // Writing the other kind replaces the entry.
    store->setInt("2_Burger", 5);
    EXPECT_EQ(store->getInt("2_Burger"), 5);
    EXPECT_EQ(store->getString("2_Burger", "gone"), "gone");
}

TEST(PreferencesStoreValues, DeleteAndEntriesSortedByKey) {
    auto store = PreferencesStore::inMemory();
    store->setString("b", "two");
    store->setInt("a", -1);
    store->setString("c", "");
    store->setInt("B", INT_MAX);

    EXPECT_EQ(store->entries(), (std::vector<PreferenceEntry>{{"B", PreferenceKind::Int, "2147483647"},
                                                              {"a", PreferenceKind::Int, "-1"},
                                                              {"b", PreferenceKind::String, "two"},
                                                              {"c", PreferenceKind::String, ""}}));
    EXPECT_EQ(store->entry("a"), (PreferenceEntry{"a", PreferenceKind::Int, "-1"}));
    EXPECT_FALSE(store->entry("zz").has_value());

    store->deleteKey("b");
    store->deleteKey("not-there");
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_EQ(store->entries().size(), 3u);

    store->deleteAll();
    EXPECT_TRUE(store->entries().empty());
    EXPECT_FALSE(store->hasKey("a"));
}

TEST(PreferencesStoreValues, OnlyRealChangesArePending) {
    auto store = PreferencesStore::inMemory();
    EXPECT_FALSE(store->hasPendingChanges());
    store->setString("1_Burger", "False");
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_TRUE(store->commit());
    EXPECT_FALSE(store->hasPendingChanges());

    // The start-up pass writes the same lock values every run; that must cost no commit.
    store->setString("1_Burger", "False");
    store->deleteKey("never-set");
    EXPECT_FALSE(store->hasPendingChanges());
    store->setString("1_Burger", "True");
    EXPECT_TRUE(store->hasPendingChanges());
}

// --- commits ---------------------------------------------------------------------------------

TEST_F(PreferencesStoreTest, CommittedValuesAreThereAfterReopening) {
    {
        auto store = open();
        store->setString("2_Lunchbox2", "False");
        store->setString("VAOpened", "2024-03-07 09:05:01");
        store->setString("unicode", "Gl\xc3\xa4nzend \xf0\x9f\x8d\x94");
        store->setString("nul", std::string("a\0b", 3));
        store->setString("empty", "");
        store->setInt("PlayerScore", INT_MIN);
        store->setInt("USERCONSENT", 1);
        store->setInt("gone", 3);
        ASSERT_TRUE(store->commit());
        store->deleteKey("gone");
        store->setInt("USERCONSENT", 0);
        ASSERT_TRUE(store->save());
    }
    auto store = open();
    EXPECT_EQ(store->entries(), (std::vector<PreferenceEntry>{
                                    {"2_Lunchbox2", PreferenceKind::String, "False"},
                                    {"PlayerScore", PreferenceKind::Int, std::to_string(INT_MIN)},
                                    {"USERCONSENT", PreferenceKind::Int, "0"},
                                    {"VAOpened", PreferenceKind::String, "2024-03-07 09:05:01"},
                                    {"empty", PreferenceKind::String, ""},
                                    {"nul", PreferenceKind::String, std::string("a\0b", 3)},
                                    {"unicode", PreferenceKind::String, "Gl\xc3\xa4nzend \xf0\x9f\x8d\x94"},
                                }));
    EXPECT_TRUE(log_.entries().empty());
}

TEST_F(PreferencesStoreTest, DeleteAllThenWritesCommitTogether) {
    {
        auto store = open();
        store->setString("old", "x");
        store->setInt("kept", 1);
        ASSERT_TRUE(store->commit());

        store->deleteAll();
        store->setInt("kept", 2);
        store->setString("new", "y");
        store->setString("temporary", "z");
        store->deleteKey("temporary");
        ASSERT_TRUE(store->commit());
    }
    auto store = open();
    EXPECT_EQ(store->entries(), (std::vector<PreferenceEntry>{{"kept", PreferenceKind::Int, "2"},
                                                              {"new", PreferenceKind::String, "y"}}));
}

TEST_F(PreferencesStoreTest, ClosingCommitsWhatIsPending) {
    open()->setString("3_Chips", "False");
    EXPECT_EQ(open()->getString("3_Chips"), "False");
}

// The point of committing every frame: once commit() returns, nothing that happens to the
// process can lose the change. What was not committed yet is lost, and nothing else.
TEST_F(PreferencesStoreTest, ACommittedChangeSurvivesTheProcessBeingKilled) {
    const int status = runInChild([this] {
        ConsoleLog log;
        auto store = PreferencesStore::open(databasePath(), log, nullptr);
        if (!store) {
            return 2;
        }
        store->setString("2_Burger", "False");
        store->setInt("PlayerScore", 42);
        store->commit();
        store->setString("not-committed", "lost");
        raise(SIGKILL);
        return 3;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    auto store = open();
    EXPECT_EQ(store->getString("2_Burger"), "False");
    EXPECT_EQ(store->getInt("PlayerScore"), 42);
    EXPECT_FALSE(store->hasKey("not-committed"));
    EXPECT_TRUE(log_.entries().empty());
}

// Disk full, simulated with a file size limit: the commit fails, says so once, keeps the
// change pending, and the next commit after space returns writes it.
TEST_F(PreferencesStoreTest, AFailedCommitKeepsTheChangesForTheNextOne) {
    const std::string big(1 << 20, 'v');
    const int status = runInChild([&] {
        ConsoleLog log;
        log.setCapture(true);
        auto store = PreferencesStore::open(databasePath(), log, nullptr);
        if (!store) {
            return 10;
        }
        store->setString("small", "s");
        if (!store->commit()) {
            return 11;
        }
        store->setString("big", big);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit saved = limit;
        limit.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        if (store->commit() || store->commit()) {
            return 12;
        }
        if (!store->hasPendingChanges() || store->getString("big") != big) {
            return 13;
        }
        if (log.entries().size() != 1 || log.entries()[0].level != LogLevel::Error ||
            log.entries()[0].text.find(databasePath().string()) == std::string::npos) {
            return 14;  // one error line per run of failures, naming the database
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        if (!store->commit() || store->hasPendingChanges()) {
            return 15;
        }
        if (log.entries().size() != 2 || log.entries()[1].level != LogLevel::Info) {
            return 16;
        }
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
    ASSERT_EQ(WEXITSTATUS(status), 0);

    auto store = open();
    EXPECT_EQ(store->getString("small"), "s");
    EXPECT_EQ(store->getString("big"), big);
}

// --- damage ----------------------------------------------------------------------------------

struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    // How many of the healthy database's entries still verify and are kept; -1: some.
    int kept = -1;
};

constexpr int kHealthyEntries = 500;

// A store with enough entries to fill several pages, closed so that everything is in the
// main file.
void writeHealthyDatabase(const std::filesystem::path& path) {
    ConsoleLog log;
    auto store = PreferencesStore::open(path, log, nullptr);
    for (int i = 0; i < kHealthyEntries; ++i) {
        store->setString("key" + std::to_string(i), std::string(40, 'x'));
    }
}

void overwrite(const std::filesystem::path& path, std::streamoff offset, std::string_view bytes) {
    std::fstream stream(path, std::ios::binary | std::ios::in | std::ios::out);
    stream.seekp(offset);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

constexpr std::streamoff kPageBytes = 4096;  // SQLite's default, which the store keeps

// Page `number` (from 1) of the file.
std::string page(const std::filesystem::path& path, std::streamoff number) {
    return readBytes(path).substr(static_cast<size_t>((number - 1) * kPageBytes),
                                  static_cast<size_t>(kPageBytes));
}

std::streamoff pageCount(const std::filesystem::path& path) {
    return static_cast<std::streamoff>(std::filesystem::file_size(path)) / kPageBytes;
}

void cutBy(const std::filesystem::path& path, std::uintmax_t bytes) {
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - bytes);
}

// Swaps the two-byte big-endian numbers at `first` and `second` of page `number`.
void swapInPage(const std::filesystem::path& path, std::streamoff number, size_t first, size_t second,
                size_t width) {
    std::string bytes = page(path, number);
    std::swap_ranges(bytes.begin() + static_cast<std::ptrdiff_t>(first),
                     bytes.begin() + static_cast<std::ptrdiff_t>(first + width),
                     bytes.begin() + static_cast<std::ptrdiff_t>(second));
    overwrite(path, (number - 1) * kPageBytes, bytes);
}

// The committed frames of another store, left in its WAL by a process that was killed.
std::string walOfAnotherDatabase(const std::filesystem::path& directory) {
    const std::filesystem::path other = directory / "other.sqlite3";
    const int status = runInChild([&] {
        ConsoleLog log;
        auto store = PreferencesStore::open(other, log, nullptr);
        for (int i = 0; i < 50; ++i) {
            store->setString("other" + std::to_string(i), "True");
        }
        store->commit();
        raise(SIGKILL);
        return 1;
    });
    EXPECT_TRUE(WIFSIGNALED(status));
    std::string wal = readBytes(other.string() + "-wal");
    EXPECT_GT(wal.size(), 32u);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(other.string() + suffix);
    }
    return wal;
}

// Whatever the damage, the store starts, with only entries that were written and verify.
TEST_F(PreferencesStoreTest, ADamagedDatabaseIsSetAsideKeepingWhatStillVerifies) {
    const DamageCase cases[] = {
        {"not SQLite", [](const auto& path) { writeBytes(path, "these are not the preferences\n"); }},
        {"SQLite header, garbage after",
         [](const auto& path) {
             writeBytes(path, std::string("SQLite format 3\0", 16) + std::string(4000, '\xab'));
         }},
        {"corrupt pages",
         [](const auto& path) {
             writeHealthyDatabase(path);
             overwrite(path, 4096, std::string(8192, '\xff'));
         }},
        {"unknown schema version",
         [](const auto& path) {
             writeHealthyDatabase(path);
             overwrite(path, 60, std::string("\0\0\0\x63", 4));  // user_version, big-endian
         },
         kHealthyEntries},
        {"another program's database",
         [](const auto& path) {
             writeHealthyDatabase(path);
             overwrite(path, 60, std::string("\0\0\0\0", 4));  // a version-0 file with tables
         },
         kHealthyEntries},
        // SQLite reads the missing byte as zero: a "True" at the end of the last page would
        // read as "Tru\0".
        {"cut by one byte",
         [](const auto& path) {
             writeHealthyDatabase(path);
             cutBy(path, 1);
         }},
        {"cut by one page",
         [](const auto& path) {
             writeHealthyDatabase(path);
             cutBy(path, kPageBytes);
         }},
        {"a zeroed page",
         [](const auto& path) {
             writeHealthyDatabase(path);
             overwrite(path, 3 * kPageBytes, std::string(kPageBytes, '\0'));
         }},
        {"two pages swapped",
         [](const auto& path) {
             writeHealthyDatabase(path);
             const std::string third = page(path, 3);
             overwrite(path, 2 * kPageBytes, page(path, 4));
             overwrite(path, 3 * kPageBytes, third);
         }},
        // The first two cell pointers of a leaf: its keys out of order, so a write of one of
        // them adds a second row instead of replacing the first.
        {"rows out of order",
         [](const auto& path) {
             writeHealthyDatabase(path);
             swapInPage(path, pageCount(path), 8, 10, 2);
         }},
        // The table's key b-tree is rooted on page 2: its first two child pointers swapped send
        // lookups to the wrong leaf.
        {"a broken index",
         [](const auto& path) {
             writeHealthyDatabase(path);
             const std::string root = page(path, 2);
             const auto cell = [&root](size_t index) {
                 return (static_cast<unsigned char>(root[12 + 2 * index]) << 8) |
                        static_cast<unsigned char>(root[13 + 2 * index]);
             };
             ASSERT_EQ(root[0], '\x02') << "an interior page of an index b-tree";
             swapInPage(path, 2, static_cast<size_t>(cell(0)), static_cast<size_t>(cell(1)), 4);
         }},
        {"random bytes in the last page",
         [](const auto& path) {
             writeHealthyDatabase(path);
             std::mt19937 random(8);
             std::string noise(64, '\0');
             for (char& byte : noise) {
                 byte = static_cast<char>(random());
             }
             overwrite(path, pageCount(path) * kPageBytes - 200, noise);
         }},
        // One byte of a value, the file's structure intact: only the row's checksum tells.
        {"a value changed in place",
         [](const auto& path) {
             writeHealthyDatabase(path);
             const std::string last = page(path, pageCount(path));
             const size_t value = last.find(std::string(40, 'x'));
             ASSERT_NE(value, std::string::npos);
             overwrite(path, (pageCount(path) - 1) * kPageBytes + static_cast<std::streamoff>(value), "y");
         },
         kHealthyEntries - 1},
        // Found by fuzzing: the table's CHECK then refuses every commit of an integer.
        {"a changed table definition",
         [](const auto& path) {
             writeHealthyDatabase(path);
             const size_t at = page(path, 1).find("'integer'");
             ASSERT_NE(at, std::string::npos);
             overwrite(path, static_cast<std::streamoff>(at), "')nteger'");
         },
         kHealthyEntries},
        {"a WAL file from another database",
         [](const auto& path) {
             const std::string wal = walOfAnotherDatabase(path.parent_path());
             writeHealthyDatabase(path);
             writeBytes(path.string() + "-wal", wal);
         },
         kHealthyEntries},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_.path());
        std::filesystem::create_directory(dir_.path());
        log_.clear();

        c.damage(databasePath());
        const std::string damagedBytes = readBytes(databasePath());
        const std::filesystem::path wal = databasePath().string() + "-wal";
        const std::optional<std::string> walBytes =
            std::filesystem::exists(wal) ? std::optional(readBytes(wal)) : std::nullopt;
        {
            auto store = open();
            ASSERT_TRUE(store);
            const std::vector<PreferenceEntry> kept = store->entries();
            for (const PreferenceEntry& entry : kept) {
                EXPECT_TRUE(entry.key.starts_with("key") && entry.value == std::string(40, 'x'))
                    << "\"" << entry.key << "\" = \"" << entry.value << "\" was never written here";
            }
            if (c.kept >= 0) {
                EXPECT_EQ(kept.size(), static_cast<std::size_t>(c.kept));
            }

            // The file, and its WAL when it had one, set aside as they were found.
            const auto aside = asideFiles();
            if (aside.size() != (walBytes ? 2u : 1u)) {
                ADD_FAILURE() << aside.size() << " files set aside";
                continue;  // on to the next kind of damage
            }
            EXPECT_TRUE(readBytes(aside[0]) == damagedBytes) << "the file is moved aside as it was";
            if (walBytes) {
                EXPECT_EQ(aside[1], aside[0].string() + "-wal");
                EXPECT_TRUE(readBytes(aside[1]) == *walBytes) << "the WAL is moved aside as it was";
            }
            ASSERT_EQ(log_.entries().size(), 1u);
            EXPECT_EQ(log_.entries()[0].level, LogLevel::Warning);
            EXPECT_NE(log_.entries()[0].text.find(databasePath().string()), std::string::npos)
                << log_.entries()[0].text;
            EXPECT_NE(log_.entries()[0].text.find(aside[0].string()), std::string::npos)
                << log_.entries()[0].text;

            store->setInt("fresh", 1);
            ASSERT_TRUE(store->commit());
        }
        // The new database is a healthy one.
        log_.clear();
        EXPECT_EQ(open()->getInt("fresh"), 1);
        EXPECT_TRUE(log_.entries().empty());
        EXPECT_EQ(asideFiles().size(), walBytes && !walBytes->empty() ? 2u : 1u);
    }
}

// A killed process leaves its last commits in the WAL file. When the main file is then
// found damaged, those frames must not be replayed into the fresh database.
TEST_F(PreferencesStoreTest, ADamagedDatabaseKeepsItsJournalOutOfTheNewOne) {
    writeHealthyDatabase(databasePath());
    const int status = runInChild([this] {
        ConsoleLog log;
        auto store = PreferencesStore::open(databasePath(), log, nullptr);
        store->setString("old", "value");
        store->commit();
        raise(SIGKILL);
        return 1;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(std::filesystem::exists(databasePath().string() + "-wal"));
    overwrite(databasePath(), 0, "not SQLite at all");  // the main file's header

    EXPECT_TRUE(open()->entries().empty());
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(aside[1], aside[0].string() + "-wal") << "the WAL goes aside with its file";
    EXPECT_TRUE(open()->entries().empty());
}

// A file from before rows carried a checksum keeps its values and gains the checksums.
TEST_F(PreferencesStoreTest, AVersionOneDatabaseKeepsItsValues) {
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(databasePath().c_str(), &raw), SQLITE_OK);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
        ASSERT_EQ(sqlite3_exec(raw, R"(
            PRAGMA journal_mode = WAL;
            CREATE TABLE preferences (
                key TEXT PRIMARY KEY NOT NULL,
                kind TEXT NOT NULL,
                value NOT NULL,
                CHECK ((kind = 'string' AND typeof(value) = 'text') OR
                       (kind = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))
            ) WITHOUT ROWID;
            PRAGMA user_version = 1;
            INSERT INTO preferences VALUES ('2_Burger', 'string', 'False'), ('PlayerScore', 'int', -7);
        )",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(raw);
    }
    const std::vector<PreferenceEntry> expected = {{"2_Burger", PreferenceKind::String, "False"},
                                                   {"PlayerScore", PreferenceKind::Int, "-7"}};
    EXPECT_EQ(open()->entries(), expected);
    {
        auto store = open();
        EXPECT_EQ(store->entries(), expected);
        store->setInt("PlayerScore", 8);
    }
    EXPECT_EQ(open()->getInt("PlayerScore"), 8);
    EXPECT_TRUE(log_.entries().empty());
    EXPECT_TRUE(asideFiles().empty());
}

// --- the folder ------------------------------------------------------------------------------

// A new database is whole before it has its name: a kill while it is made leaves no empty
// file, which the next start would take for damage. What a killed creator left goes.
TEST_F(PreferencesStoreTest, ANewDatabaseIsMadeWholeUnderAnotherName) {
    const std::filesystem::path stale = dir_.path() / "prefs.sqlite3.creating-2147483646";
    writeBytes(stale, "");
    {
        auto store = open();
        ASSERT_TRUE(store);
        EXPECT_GE(std::filesystem::file_size(databasePath()), 512u);
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".creating-"), std::string::npos) << entry.path();
    }
    EXPECT_TRUE(log_.entries().empty());
}

TEST_F(PreferencesStoreTest, ADirectoryThatCannotBeCreatedIsAnError) {
    writeBytes(dir_.path() / "a-file", "x");
    const std::filesystem::path path = dir_.path() / "a-file" / "data" / "prefs.sqlite3";
    std::string error;
    EXPECT_EQ(PreferencesStore::open(path, log_, &error), nullptr);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
}

TEST_F(PreferencesStoreTest, CreatesAMissingDirectory) {
    const std::filesystem::path path = dir_.path() / "new" / "data" / "prefs.sqlite3";
    std::string error;
    auto store = PreferencesStore::open(path, log_, &error);
    ASSERT_TRUE(store) << error;
    store->setInt("x", 1);
    EXPECT_TRUE(store->commit());
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(PreferencesStoreTest, ADirectoryThatCannotBeWrittenIsAnError) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not stop root";
    }
    std::filesystem::create_directory(dir_.path() / "locked");
    std::filesystem::permissions(dir_.path() / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::string error;
    EXPECT_EQ(PreferencesStore::open(dir_.path() / "locked" / "prefs.sqlite3", log_, &error), nullptr);
    EXPECT_NE(error.find("locked"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
