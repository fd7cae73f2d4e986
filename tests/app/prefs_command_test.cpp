/*
 * Runs the preferences command against a database in a temporary directory and checks its exit
 * status, its output and its error text. Every run builds a fresh request and captures both
 * streams, so the only thing that carries over from one run to the next is what was stored on
 * disk. Some tests go round the command, opening the store directly or putting a bad file in its
 * place, to show that both sides work on the same database.
 */
#include "app/prefs_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/os/console_log.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences_store.h"
#include "tests/support/temporary_directory.h"

namespace tiffinora {
namespace {

using Action = PrefsRequest::Action;

// What one run left behind: 0 in status for success, 1 for the failures tested here.
struct Result {
    int status;
    std::string out;
    std::string err;
};

class PrefsCommandTest : public ::testing::Test {
  protected:
    // The "data" directory is not created here, so the first write in a test also shows that the
    // command makes it. Each test gets its own fixture object and so starts with no stored values.
    Result run(Action action, std::string key = "", std::string value = "") {
        return runIn(dir_.path() / "data", action, std::move(key), std::move(value));
    }

    // Takes the directory as an argument so that the failure tests can pass one that cannot be
    // used.
    static Result runIn(const std::filesystem::path& dataDir, Action action, std::string key,
                        std::string value) {
        std::ostringstream out;
        std::ostringstream err;
        const PrefsRequest request{action, std::move(key), std::move(value), dataDir};
        const int status = runPrefsCommand(request, out, err);
        return {status, out.str(), err.str()};
    }

    std::filesystem::path databasePath() const {
        return engine::preferencesDatabasePath(dir_.path() / "data");
    }

    engine::TemporaryDirectory dir_;
};

// The order is by character code, not by alphabet: digits, then capitals, then small letters. That
// puts showAds after VAOpened, where an order blind to case would put it before.
TEST_F(PrefsCommandTest, SetGetAndListSortedByKey) {
    EXPECT_EQ(run(Action::Set, "2_Burger", "False").status, 0);
    EXPECT_EQ(run(Action::SetInt, "showAds", "0").status, 0);
    EXPECT_EQ(run(Action::SetInt, "PlayerScore", "-12").status, 0);
    EXPECT_EQ(run(Action::Set, "VAOpened", "2024-03-07 09:05:01").status, 0);

    const Result get = run(Action::Get, "VAOpened");
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.out, "2024-03-07 09:05:01\n");
    EXPECT_EQ(run(Action::Get, "PlayerScore").out, "-12\n");

    const Result list = run(Action::List);
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out,
              "2_Burger\tstring\tFalse\n"
              "PlayerScore\tint\t-12\n"
              "VAOpened\tstring\t2024-03-07 09:05:01\n"
              "showAds\tint\t0\n");
    EXPECT_EQ(list.err, "");
}

TEST_F(PrefsCommandTest, EditsWhatTheGameReadsAndListsWhatItWrote) {
    {
        // The inner block destroys this store before the command opens the same file, so the
        // listing shows what was really written out.
        engine::ConsoleLog log;
        auto store = engine::PreferencesStore::open(databasePath(), log, nullptr);
        ASSERT_TRUE(store);
        store->setString("1_Burger", "False");
        store->setInt("USERCONSENT", 1);
    }
    EXPECT_EQ(run(Action::List).out, "1_Burger\tstring\tFalse\nUSERCONSENT\tint\t1\n");
    EXPECT_EQ(run(Action::Set, "1_Burger", "True").status, 0);

    engine::ConsoleLog log;
    auto store = engine::PreferencesStore::open(databasePath(), log, nullptr);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getString("1_Burger"), "True");
    EXPECT_EQ(store->getInt("USERCONSENT"), 1);
}

TEST_F(PrefsCommandTest, ListKeepsEveryEntryOnItsLine) {
    ASSERT_EQ(run(Action::Set, "note", "two\nlines\tand a \\ backslash\r").status, 0);
    // List escapes newline, tab, carriage return and backslash, because it uses tabs between
    // fields and a newline after each entry. Get prints a single value, so it gives the raw text
    // plus one newline.
    EXPECT_EQ(run(Action::List).out, "note\tstring\ttwo\\nlines\\tand a \\\\ backslash\\r\n");
    EXPECT_EQ(run(Action::Get, "note").out, "two\nlines\tand a \\ backslash\r\n");
}

TEST_F(PrefsCommandTest, GetOfAMissingKeyFails) {
    ASSERT_EQ(run(Action::Set, "present", "x").status, 0);
    const Result result = run(Action::Get, "absent");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("absent"), std::string::npos) << result.err;
}

TEST_F(PrefsCommandTest, SetIntTakesOnlyA32BitInteger) {
    ASSERT_EQ(run(Action::SetInt, "n", "7").status, 0);
    // Near misses on purpose: 2147483648 and -2147483649 are each one step outside the 32-bit
    // range, and the others have a space, a plus sign, a fraction, a hex prefix or trailing text
    // that a lenient parser would let through.
    for (const char* text : {"", "abc", "1.5", "5x", " 5", "5 ", "+5", "2147483648", "-2147483649", "0x10"}) {
        const Result result = run(Action::SetInt, "n", text);
        EXPECT_EQ(result.status, 1) << '"' << text << '"';
        EXPECT_NE(result.err.find("integer"), std::string::npos) << result.err;
    }
    EXPECT_EQ(run(Action::Get, "n").out, "7\n");  // unchanged by the refused values
    EXPECT_EQ(run(Action::SetInt, "n", "-2147483648").status, 0);
    EXPECT_EQ(run(Action::SetInt, "n", "2147483647").status, 0);
    EXPECT_EQ(run(Action::Get, "n").out, "2147483647\n");
}

TEST_F(PrefsCommandTest, ClearDeletesEverything) {
    ASSERT_EQ(run(Action::Set, "a", "1").status, 0);
    ASSERT_EQ(run(Action::SetInt, "b", "2").status, 0);
    EXPECT_EQ(run(Action::Clear).status, 0);
    EXPECT_EQ(run(Action::List).out, "");
    EXPECT_EQ(run(Action::Get, "a").status, 1);
}

TEST_F(PrefsCommandTest, ReadingAnEmptyDataDirectoryCreatesNothing) {
    EXPECT_EQ(run(Action::List).status, 0);
    EXPECT_EQ(run(Action::List).out, "");
    EXPECT_EQ(run(Action::Get, "x").status, 1);
    EXPECT_EQ(run(Action::Clear).status, 0);
    // Checked after all three actions, so clearing a store that does not exist must not create it
    // either.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "data"));
}

TEST_F(PrefsCommandTest, ADamagedDatabaseIsReportedAndSetAside) {
    std::filesystem::create_directories(dir_.path() / "data");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // command runs.
    std::ofstream(databasePath()) << "garbage";
    const Result result = run(Action::List);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test. Damage is a warning and not a failure: the status stays 0 and the list is
    // empty.
    EXPECT_EQ(result.err.rfind("warning: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("damaged"), std::string::npos) << result.err;
}

TEST_F(PrefsCommandTest, ADataDirectoryThatCannotBeMadeFails) {
    // An ordinary file stands where a parent directory is needed, so "file/data" cannot be
    // created.
    std::ofstream(dir_.path() / "file") << "x";
    const Result result = runIn(dir_.path() / "file" / "data", Action::Set, "a", "b");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("file"), std::string::npos) << result.err;

    // An empty path is refused even for List, unlike a directory that merely does not exist yet,
    // which lists as empty.
    EXPECT_EQ(runIn("", Action::List, "", "").status, 1);
    EXPECT_EQ(run(Action::Set, "", "value").status, 1);  // a key is required
}

}  // namespace
}  // namespace tiffinora
