/*
 * Checks a folder of whole files reached by plain name, and the functions that choose and prepare
 * the data directory. The fixture puts the files in a folder one level down, so a name that climbs
 * out would hit a real neighbour. Listing the folder after writes shows what a successful or a
 * failed one leaves behind. The data directory tests pass the environment values as arguments, and
 * expect preparation to fail with false and an explanation in a string.
 */
#include "platform/storage/data_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/storage/data_directory.h"
#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

class DataFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directories(filesDir()); }

    // A cache folder with the data directory's database beside it.
    std::filesystem::path filesDir() const { return dataDir_.path() / "cache"; }

    // Everything in the files folder, hidden names included.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(filesDir())) {
            names.push_back(entry.path().filename().string());
        }
        // The directory iterator gives entries in no fixed order, so they are sorted to compare
        // with a written list.
        std::sort(names.begin(), names.end());
        return names;
    }

    TemporaryDirectory dataDir_;
    // filesDir() reads dataDir_, so that member has to stay declared above this one. The folder
    // itself does not exist yet at this point; SetUp creates it after construction.
    DataFiles files_{filesDir()};
};

TEST(DataFilesNames, AcceptsOnlyPlainFileNames) {
    // Each row is a name and whether it is accepted. The length limit lies between 255 and 256
    // bytes. The name with a zero byte is built with its length, 8, because a plain literal would
    // end there as "nul". In UTF-8 the byte 0xC2 starts a control character when 0x80 to 0x9F
    // follows, so "ends\xc2" covers the case where no byte follows.
    const std::pair<std::string, bool> cases[] = {
        {"promo.mp4", true},
        {"Promo Video (1).mp4", true},
        {".hidden", false},  // nor a file of this folder's own, ".write-XXXXXX"
        {".write-abc123", false},
        {"a.b.c", true},
        {"a..b.mp4", true},  // dots inside a name are no path part
        {"promo..", true},
        {"vidéo.mp4", true},
        {std::string(255, 'x'), true},
        {std::string(256, 'x'), false},
        {"", false},
        {".", false},
        {"..", false},
        {"../prefs.sqlite3", false},
        {"/etc/passwd", false},
        {"sub/file", false},
        {"sub\\file", false},
        {"line\nbreak", false},
        {"tab\there", false},
        {std::string("nul\0byte", 8), false},
        {"del\x7f", false},
        {"next\xc2\x85line", false},  // U+0085, a control character in UTF-8
        {"csi\xc2\x9b", false},       // U+009B
        {"nbsp\xc2\xa0ok", true},     // U+00A0 is no control character
        {"ends\xc2", true},
    };
    for (const auto& [name, plain] : cases) {
        EXPECT_EQ(DataFiles::isPlainFileName(name), plain) << '"' << name << '"';
    }
}

TEST_F(DataFilesTest, WritesReadsAndReplacesWholeFiles) {
    EXPECT_FALSE(files_.exists("promo.mp4"));
    EXPECT_FALSE(files_.readAllBytes("promo.mp4").has_value());

    // The 12 bytes are six letters, a zero, four letters and 0xFF, so neither a zero nor a byte
    // beyond ASCII may end or change the data.
    const std::string bytes("binary\0data\xff", 12);
    ASSERT_TRUE(files_.writeAllBytes("promo.mp4", bytes));
    EXPECT_TRUE(files_.exists("promo.mp4"));
    EXPECT_EQ(files_.readAllBytes("promo.mp4"), bytes);
    EXPECT_EQ(files_.pathOf("promo.mp4"), filesDir() / "promo.mp4");

    // Five bytes replace twelve: a write that did not cut the old file would leave its tail
    // behind.
    ASSERT_TRUE(files_.writeAllBytes("promo.mp4", "short"));
    EXPECT_EQ(files_.readAllBytes("promo.mp4"), "short");

    ASSERT_TRUE(files_.writeAllBytes("empty", ""));
    // An empty file reads as an empty string, which differs from the missing value of a file that
    // is not there.
    EXPECT_EQ(files_.readAllBytes("empty"), "");

    // No temporary file is left behind.
    EXPECT_EQ(listing(), (std::vector<std::string>{"empty", "promo.mp4"}));
}

TEST_F(DataFilesTest, RefusesNamesThatReachOutsideTheFolder) {
    // A file beside the folder, where the database lives, must stay out of reach.
    std::ofstream(dataDir_.path() / "prefs.sqlite3") << "database";

    // "../prefs.sqlite3" would resolve to the file just made, so exists() must answer false
    // although the file is on disk, and a write let through would change the contents read below.
    for (const char* name : {"../prefs.sqlite3", "..", ".", "", "/tmp/x", "sub/x"}) {
        EXPECT_FALSE(files_.writeAllBytes(name, "overwritten")) << name;
        EXPECT_FALSE(files_.exists(name)) << name;
        EXPECT_FALSE(files_.readAllBytes(name).has_value()) << name;
        EXPECT_TRUE(files_.pathOf(name).empty()) << name;
    }
    std::ifstream database(dataDir_.path() / "prefs.sqlite3");
    std::string contents;
    database >> contents;
    EXPECT_EQ(contents, "database");
    EXPECT_TRUE(listing().empty());
}

TEST_F(DataFilesTest, ADirectoryIsNotAFile) {
    std::filesystem::create_directory(filesDir() / "folder");
    // An entry of that name is there, so the answer depends on its kind and not just its presence.
    EXPECT_FALSE(files_.exists("folder"));
    EXPECT_FALSE(files_.readAllBytes("folder").has_value());
    EXPECT_FALSE(files_.writeAllBytes("folder", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(filesDir() / "folder"));
    EXPECT_EQ(listing(), std::vector<std::string>{"folder"});  // the failed write cleaned up
}

TEST(DataFilesMissingFolder, FailsWithoutCreatingAnything) {
    TemporaryDirectory dir;
    // Neither building the object nor a failed write creates the folder, so it has to be made
    // beforehand, as SetUp does above.
    DataFiles files(dir.path() / "missing");
    EXPECT_FALSE(files.writeAllBytes("a.mp4", "x"));
    EXPECT_FALSE(files.exists("a.mp4"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

TEST(DataDirectory, DefaultFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // The first value counts only when it is an absolute path: unset, empty and relative ones fall
    // back to home. With neither usable the result is an empty path, which prepareDataDirectory
    // refuses in a test below.
    const Case cases[] = {
        {"/data/xdg", "/home/kid", "/data/xdg/tiffinora"},
        {nullptr, "/home/kid", "/home/kid/.local/share/tiffinora"},
        {"", "/home/kid", "/home/kid/.local/share/tiffinora"},
        {"relative/xdg", "/home/kid", "/home/kid/.local/share/tiffinora"},
        {"/data/xdg", nullptr, "/data/xdg/tiffinora"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(defaultDataDirectoryFor(c.xdgDataHome, c.home), std::filesystem::path(c.expected))
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
    EXPECT_EQ(preferencesDatabasePath("/d"), std::filesystem::path("/d/prefs.sqlite3"));
    EXPECT_EQ(earlierFilesDirectory("/d"), std::filesystem::path("/d/files"));
}

TEST(DataDirectory, PrepareCreatesTheFolderAndNoCacheInIt) {
    TemporaryDirectory dir;
    // Two levels are missing, so the parent has to be created as well.
    const std::filesystem::path dataDir = dir.path() / "a" / "b";
    std::string error;
    ASSERT_TRUE(prepareDataDirectory(dataDir, &error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "files")) << "cached files have a directory of their own";
    EXPECT_TRUE(prepareDataDirectory(dataDir, &error)) << "a second time is fine: " << error;
}

TEST(DataDirectory, PrepareExplainsWhatIsWrong) {
    TemporaryDirectory dir;
    std::ofstream(dir.path() / "plain-file") << "x";
    std::string error;

    // Here a plain file stands where a parent folder is needed; the next case has one at the very
    // path asked for.
    EXPECT_FALSE(prepareDataDirectory(dir.path() / "plain-file" / "data", &error));
    EXPECT_NE(error.find("plain-file"), std::string::npos) << error;

    std::ofstream(dir.path() / "data") << "not a folder";
    error.clear();
    EXPECT_FALSE(prepareDataDirectory(dir.path() / "data", &error));
    EXPECT_NE(error.find((dir.path() / "data").string()), std::string::npos) << error;

    // Without this, the message of the failure before would satisfy the check that the error is
    // not empty.
    error.clear();
    EXPECT_FALSE(prepareDataDirectory("", &error));
    EXPECT_FALSE(error.empty());
}

TEST(DataDirectory, PrepareRefusesAFolderItCannotWrite) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not stop root";
    }
    TemporaryDirectory dir;
    std::filesystem::create_directory(dir.path() / "locked");
    // The owner may list and enter the folder but not write to it, so its being there is not
    // enough for success.
    std::filesystem::permissions(dir.path() / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(prepareDataDirectory(dir.path() / "locked", &error));
    EXPECT_NE(error.find("locked"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
