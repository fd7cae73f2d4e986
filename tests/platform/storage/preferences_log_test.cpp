// Sections, in order (each begins with a "// --- name ---" line):
//   fixture     a store killed at its eighth reward with every reward still in its log
//   damage      bit flips in every frame, cuts, a foreign log, a missing or short main file
//   schema      single-bit flips in the table's definition
//   full disk   a small file system that fills up

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <random>

#include "platform/os/console_log.h"
#include "platform/storage/preferences_store.h"
#include "tests/support/killed_store.h"
#include "tests/support/small_file_system.h"
#include "tests/support/temporary_directory.h"

namespace engine {

// For gtest's messages: a key and its value, not their bytes.
void PrintTo(const PreferenceEntry& entry, std::ostream* out) {
    *out << '"' << entry.key << "\" = \"" << entry.value << '"';
}

namespace {

using testing_support::readFileBytes;
using testing_support::writeFileBytes;

// --- fixture ---------------------------------------------------------------------------------

constexpr int kUnlocks = 8;
constexpr std::size_t kFrameBytes = 4096 + 24;
constexpr std::size_t kLogHeaderBytes = 32;

class PreferencesLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log_.setCapture(true);
        killed_ =
            testing_support::writeKilledStore(database(), kUnlocks, testing_support::LogShape::HeldInLog);
        ASSERT_TRUE(killed_.killed);
        ASSERT_EQ(killed_.committed.size(), static_cast<std::size_t>(kUnlocks + 1));
        main_ = readFileBytes(database());
        wal_ = readFileBytes(logPath());
        shm_ = readFileBytes(indexPath());
        ASSERT_GE(wal_.size(), kLogHeaderBytes + 2 * kUnlocks * kFrameBytes) << "every reward is in the log";
    }

    std::filesystem::path database() const { return dir_.path() / "prefs.sqlite3"; }
    std::filesystem::path logPath() const { return database().string() + "-wal"; }
    std::filesystem::path indexPath() const { return database().string() + "-shm"; }

    // The files as the killed process left them, then `damage` done to them.
    void restore() {
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            std::filesystem::remove_all(entry.path());
        }
        writeFileBytes(database(), main_);
        writeFileBytes(logPath(), wal_);
        writeFileBytes(indexPath(), shm_);
        log_.clear();
    }

    // What the store held after its last commit that lies wholly before byte `at` of the log.
    std::vector<PreferenceEntry> wholeBefore(std::size_t at) const {
        std::vector<PreferenceEntry> whole = killed_.committed.front();
        for (std::size_t commit = 1; commit < killed_.committed.size(); ++commit) {
            const std::size_t end =
                kLogHeaderBytes + static_cast<std::size_t>(killed_.logFramesAfter[commit]) * kFrameBytes;
            if (end <= at) {
                whole = killed_.committed[commit];
            }
        }
        return whole;
    }

    bool setAside() const {
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // The checks every kind of damage is held to: the game starts; nothing it holds is a
    // value that was never committed; every row of the last commit that was whole before the
    // damage is kept, unless a warning says what was set aside; and the next start is clean.
    void expectOpensKeeping(const std::vector<PreferenceEntry>& whole) {
        std::vector<PreferenceEntry> opened;
        {
            std::string error;
            auto store = PreferencesStore::open(database(), log_, &error);
            ASSERT_TRUE(store) << error;
            opened = store->entries();
            const std::vector<PreferenceEntry>& last = killed_.committed.back();
            for (const PreferenceEntry& entry : opened) {
                EXPECT_NE(std::find(last.begin(), last.end(), entry), last.end())
                    << "\"" << entry.key << "\" = \"" << entry.value << "\" was never committed";
            }
            const bool warned = log_.contains("is damaged");
            EXPECT_EQ(warned, setAside()) << "a warning exactly when files are set aside";
            if (!warned) {
                EXPECT_EQ(opened, last) << "nothing set aside, so nothing may be missing";
            }
            for (const PreferenceEntry& entry : whole) {
                EXPECT_NE(std::find(opened.begin(), opened.end(), entry), opened.end())
                    << "\"" << entry.key << "\" of a whole commit is lost"
                    << (log_.entries().empty() ? std::string() : "; " + log_.entries().back().text);
            }
            store->setInt("fresh", 1);
            ASSERT_TRUE(store->commit());
        }
        log_.clear();
        std::string error;
        auto again = PreferencesStore::open(database(), log_, &error);
        ASSERT_TRUE(again) << error;
        EXPECT_FALSE(log_.contains("is damaged")) << "the second start finds damage again";
        EXPECT_EQ(again->getInt("fresh"), 1);
    }

    TemporaryDirectory dir_;
    ConsoleLog log_;
    testing_support::KilledStore killed_;
    std::string main_;
    std::string wal_;
    std::string shm_;
};

// --- damage ----------------------------------------------------------------------------------

TEST_F(PreferencesLogTest, TheKilledStoreKeepsEveryReward) {
    restore();
    expectOpensKeeping(killed_.committed.back());
    EXPECT_TRUE(log_.entries().empty());
}

// A flipped bit anywhere in a frame breaks the chain there: SQLite alone would drop that
// frame's commit and every later one without a word.
TEST_F(PreferencesLogTest, ABitFlippedInAnyFrameIsCaught) {
    std::mt19937 random(19);
    const std::size_t frames = (wal_.size() - kLogHeaderBytes) / kFrameBytes;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        for (const bool inHeader : {true, false}) {
            const std::size_t start = kLogHeaderBytes + frame * kFrameBytes + (inHeader ? 0 : 24);
            const std::size_t at = start + random() % (inHeader ? 24 : 4096);
            SCOPED_TRACE("frame " + std::to_string(frame + 1) + ", byte " + std::to_string(at));
            restore();
            std::string damaged = wal_;
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << (random() % 8)));
            writeFileBytes(logPath(), damaged);
            expectOpensKeeping(wholeBefore(start));
            EXPECT_TRUE(setAside()) << "the index records commits past the flip";
        }
    }
}

// The log a start finds goes into the main file once the game asks (after its first frame is
// shown), not while the start waits; a commit before that folds it as well.
TEST_F(PreferencesLogTest, TheLogAStartFindsIsFoldedWhenAskedOrByTheFirstCommit) {
    const TemporaryDirectory elsewhere;
    // What the main file holds alone, read by a store beside no log.
    const auto mainFileAlone = [&] {
        const std::filesystem::path copy = elsewhere.path() / "prefs.sqlite3";
        std::filesystem::remove(copy);
        std::filesystem::copy_file(database(), copy);
        ConsoleLog quiet;
        std::string error;
        const auto alone = PreferencesStore::open(copy, quiet, &error);
        EXPECT_TRUE(alone) << error;
        return alone ? alone->entries() : std::vector<PreferenceEntry>{};
    };
    for (const bool byCommit : {false, true}) {
        SCOPED_TRACE(byCommit ? "by a commit" : "when asked");
        restore();
        std::string error;
        auto store = PreferencesStore::open(database(), log_, &error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->entries(), killed_.committed.back());
        EXPECT_NE(mainFileAlone(), killed_.committed.back()) << "opening waits for no fold";
        if (byCommit) {
            store->setInt("fresh", 1);
            ASSERT_TRUE(store->commit());
            std::vector<PreferenceEntry> expected = killed_.committed.back();
            expected.push_back({"fresh", PreferenceKind::Int, "1"});
            std::sort(expected.begin(), expected.end(),
                      [](const PreferenceEntry& a, const PreferenceEntry& b) { return a.key < b.key; });
            EXPECT_EQ(mainFileAlone(), expected);
        } else {
            store->foldOpenedLog();
            EXPECT_EQ(mainFileAlone(), killed_.committed.back());
        }
    }
}

// Every reward in the log and folded into the main file as well: a log cut short would have
// SQLite read the older pages of its shorter chain over the main file's newer ones.
TEST(PreferencesFoldedLog, ALogAlreadyFoldedInCutShortLosesNothing) {
    const TemporaryDirectory dir;
    const std::filesystem::path database = dir.path() / "prefs.sqlite3";
    const testing_support::KilledStore killed =
        testing_support::writeKilledStore(database, kUnlocks, testing_support::LogShape::FoldedAtLast);
    ASSERT_TRUE(killed.killed);
    const std::string wal = readFileBytes(database.string() + "-wal");
    ASSERT_GE(wal.size(), kLogHeaderBytes + 2 * kUnlocks * kFrameBytes) << "every reward is in the log";
    writeFileBytes(database.string() + "-wal",
                   std::string_view(wal).substr(0, kLogHeaderBytes + 5 * kFrameBytes));

    ConsoleLog log;
    log.setCapture(true);
    std::string error;
    auto store = PreferencesStore::open(database, log, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->entries(), killed.committed.back());
    EXPECT_TRUE(log.contains("is damaged")) << "the log no longer reads as its index records";
}

TEST_F(PreferencesLogTest, ALogCutShortIsCaught) {
    const std::size_t cuts[] = {0, 31, 32, 100, 4152, wal_.size() / 2, wal_.size() - 4120, wal_.size() - 1};
    for (const std::size_t length : cuts) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        restore();
        writeFileBytes(logPath(), std::string_view(wal_).substr(0, length));
        expectOpensKeeping(wholeBefore(length));
        EXPECT_TRUE(setAside()) << "the index records commits the log no longer holds";
    }
}

// The index SQLite keeps beside its log records the last commit: with the log gone, or the
// index's header damaged, that is what tells.
TEST_F(PreferencesLogTest, ALogGoneOrADamagedIndexIsCaught) {
    const auto flipped = [this](std::initializer_list<std::size_t> bytes) {
        std::string index = shm_;
        for (const std::size_t at : bytes) {
            index[at] = static_cast<char>(index[at] ^ 1);
        }
        return index;
    };
    struct Case {
        const char* name;
        bool logThere;
        std::string index;
        bool keepsEverything;
    };
    const Case cases[] = {
        {"the log gone", false, shm_, false},
        // A kill tears at most the first copy: the second still says what was committed.
        {"the log gone, the index's first header torn", false, flipped({16}), false},
        {"both headers of the index damaged", true, flipped({16, 48 + 16}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restore();
        if (!c.logThere) {
            std::filesystem::remove(logPath());
        }
        writeFileBytes(indexPath(), c.index);
        expectOpensKeeping(c.keepsEverything ? killed_.committed.back() : killed_.committed.front());
        EXPECT_TRUE(setAside());
    }
}

// Another data directory's store, killed the same way: its log has as many pages.
TEST_F(PreferencesLogTest, AnotherStoresLogIsNotRead) {
    const TemporaryDirectory other;
    const std::filesystem::path otherDatabase = other.path() / "prefs.sqlite3";
    ASSERT_TRUE(
        testing_support::writeKilledStore(otherDatabase, kUnlocks - 3, testing_support::LogShape::HeldInLog)
            .killed);
    const std::string foreign = readFileBytes(otherDatabase.string() + "-wal");
    const std::string foreignIndex = readFileBytes(otherDatabase.string() + "-shm");
    for (const bool withOurIndex : {true, false}) {
        SCOPED_TRACE(withOurIndex ? "beside this store's index" : "with its own index");
        restore();
        writeFileBytes(logPath(), foreign);
        if (!withOurIndex) {
            writeFileBytes(indexPath(), foreignIndex);
        }
        expectOpensKeeping(killed_.committed.front());
        EXPECT_TRUE(setAside());
    }
    // Without any index, page 1's identity in the log still tells.
    restore();
    writeFileBytes(logPath(), foreign);
    std::filesystem::remove(indexPath());
    expectOpensKeeping(killed_.committed.front());
    EXPECT_TRUE(setAside());
}

TEST_F(PreferencesLogTest, AMissingMainFileIsReadFromItsLog) {
    restore();
    std::filesystem::remove(database());
    expectOpensKeeping(killed_.committed.back());
    EXPECT_TRUE(setAside()) << "never a silent fresh start";
}

TEST_F(PreferencesLogTest, AnEmptyOrOneByteMainFileIsSetAside) {
    for (const std::string_view bytes : {std::string_view(), std::string_view("S")}) {
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
        restore();
        std::filesystem::remove(logPath());
        std::filesystem::remove(indexPath());
        writeFileBytes(database(), bytes);
        expectOpensKeeping({});
        EXPECT_TRUE(setAside());
    }
}

// --- schema ----------------------------------------------------------------------------------

// One flipped bit anywhere in the table's definition ("typeof" read as "dypeof", a quote, a
// bracket, the table's name): whatever SQLite makes of it, the store starts with every row,
// and says so when it sets the file aside.
TEST_F(PreferencesLogTest, ABitFlippedInTheSchemaIsDamageNeverAnExitAtEveryStart) {
    // Closed as a clean quit leaves it: everything in the main file, no log.
    restore();
    { ASSERT_TRUE(PreferencesStore::open(database(), log_, nullptr)); }
    const std::string folded = readFileBytes(database());
    ASSERT_FALSE(std::filesystem::exists(logPath()));
    const std::size_t start = folded.find("CREATE TABLE");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = folded.find("WITHOUT ROWID", start);
    ASSERT_NE(end, std::string::npos);
    std::mt19937 random(3);
    for (std::size_t at = start; at < end + 13; ++at) {
        const int bit = static_cast<int>(random() % 8);
        SCOPED_TRACE("byte " + std::to_string(at) + " '" + folded[at] + "', bit " + std::to_string(bit));
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            std::filesystem::remove_all(entry.path());
        }
        std::string damaged = folded;
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
        writeFileBytes(database(), damaged);
        log_.clear();
        expectOpensKeeping(killed_.committed.back());
    }
}

// --- full disk -------------------------------------------------------------------------------

// The disk fills up during play: commits fail as the disk being full, the log has one line
// however many frames fail, nothing is claimed kept, and once space returns the changes are
// written.
TEST(PreferencesFullDisk, ACommitOnAFullDiskSaysSoOnceAndKeepsTheChanges) {
    const TemporaryDirectory dir;
    const std::filesystem::path mounted = dir.path() / "small";
    std::filesystem::create_directory(mounted);
    const std::string big(64 * 1024, 'b');
    const int status = testing_support::runInChild([&] {
        if (!testing_support::mountSmallFileSystem(mounted, 256)) {
            return testing_support::kNoSmallFileSystem;
        }
        const std::filesystem::path database = mounted / "prefs.sqlite3";
        ConsoleLog log;
        log.setCapture(true);
        {
            auto store = PreferencesStore::open(database, log, nullptr);
            if (!store) {
                return 10;
            }
            store->setInt("USERCONSENT", 1);
            if (!store->commit()) {
                return 11;
            }
            testing_support::fillUp(mounted / "filler");
            store->setString("big", big);
            for (int frame = 0; frame < 5; ++frame) {
                if (store->commit()) {
                    return 12;
                }
            }
            if (store->saveTrouble() != SaveTrouble::DiskFull ||
                store->pendingKeys() != std::vector<std::string>{"big"}) {
                return 13;
            }
            if (log.entries().size() != 1 ||
                log.entries()[0].text.find(database.string()) == std::string::npos ||
                log.entries()[0].text.find("full") == std::string::npos) {
                return 14;
            }
            std::filesystem::remove(mounted / "filler");
            if (!store->commit() || store->saveTrouble() != SaveTrouble::None || log.entries().size() != 2) {
                return 15;
            }
        }
        auto reopened = PreferencesStore::open(database, log, nullptr);
        return reopened && reopened->getString("big") == big && reopened->getInt("USERCONSENT") == 1 ? 0 : 16;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
    if (WEXITSTATUS(status) == testing_support::kNoSmallFileSystem) {
        GTEST_SKIP() << "this system lets the tests mount no small file system";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace engine
