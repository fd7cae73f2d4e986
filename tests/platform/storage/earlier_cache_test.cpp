/*
 * Checks the move of cached files from an earlier folder into the present cache folder. The
 * fixture creates both, and a test then adds files or takes a folder away to set up its case. The
 * returned counts and problems are compared with what is on disk afterwards.
 */
#include "platform/storage/earlier_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Copies the stream's whole buffer into a string. A missing file gives an empty string just as an
// empty one does, so the tests compare with text that is not empty.
std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class EarlierCacheTest : public ::testing::Test {
  protected:
    EarlierCacheTest() {
        fs::create_directories(earlier());
        fs::create_directories(cache());
    }
    fs::path earlier() const { return dir_.path() / "data" / "files"; }
    fs::path cache() const { return dir_.path() / "cache"; }
    void write(const fs::path& file, const std::string& text) const { std::ofstream(file) << text; }

    TemporaryDirectory dir_;
};

TEST_F(EarlierCacheTest, MovesEveryCachedFileOnceAndRemovesTheFolder) {
    write(earlier() / "promo.mp4", "video");
    write(earlier() / "other.webm", "second");
    const CacheMove move = moveEarlierCache(earlier(), cache());
    EXPECT_EQ(move.moved, 2);
    EXPECT_TRUE(move.problems.empty());
    EXPECT_EQ(contents(cache() / "promo.mp4"), "video");
    EXPECT_EQ(contents(cache() / "other.webm"), "second");
    EXPECT_FALSE(fs::exists(earlier())) << "the move happens once";
    EXPECT_EQ(moveEarlierCache(earlier(), cache()).moved, 0) << "nothing left to move";
}

TEST_F(EarlierCacheTest, KeepsWhatTheCacheHoldsDropsHalfWrittenFilesAndLeavesFolders) {
    write(earlier() / "promo.mp4", "earlier");
    write(cache() / "promo.mp4", "newer");
    write(earlier() / ".promo.mp4.XXXXXX", "half written");
    fs::create_directory(earlier() / "not-ours");
    const CacheMove move = moveEarlierCache(earlier(), cache());
    EXPECT_EQ(move.moved, 0);
    // Only promo.mp4 counts as kept: the half-written file is deleted and the folder left, and
    // neither adds to a count.
    EXPECT_EQ(move.kept, 1);
    EXPECT_EQ(contents(cache() / "promo.mp4"), "newer") << "never over a file the cache holds";
    EXPECT_FALSE(fs::exists(earlier() / ".promo.mp4.XXXXXX"));
    EXPECT_FALSE(fs::exists(cache() / ".promo.mp4.XXXXXX"));
    EXPECT_TRUE(fs::is_directory(earlier() / "not-ours")) << "a folder is not the cache's";
}

TEST_F(EarlierCacheTest, NothingToDoWithoutAnEarlierCacheOrWhenItIsTheCache) {
    write(earlier() / "promo.mp4", "video");
    EXPECT_EQ(moveEarlierCache(dir_.path() / "missing", cache()).moved, 0);
    // With source and target the same, promo.mp4 is its own counterpart in the cache, and it must
    // survive that.
    EXPECT_EQ(moveEarlierCache(earlier(), earlier()).moved, 0);
    EXPECT_EQ(contents(earlier() / "promo.mp4"), "video");
}

TEST_F(EarlierCacheTest, AFileThatCannotMoveStaysAndIsNamed) {
    write(earlier() / "promo.mp4", "video");
    fs::remove_all(cache());
    // A plain file at this path stops the move even for root, which permission bits would not.
    std::ofstream(cache()) << "a file where the cache folder should be";
    const CacheMove move = moveEarlierCache(earlier(), cache());
    EXPECT_EQ(move.moved, 0);
    // ASSERT ends the test on a wrong count, so problems[0] below is there to read.
    ASSERT_EQ(move.problems.size(), 1u);
    EXPECT_NE(move.problems[0].find("promo.mp4"), std::string::npos) << move.problems[0];
    EXPECT_EQ(contents(earlier() / "promo.mp4"), "video");
}

}  // namespace
}  // namespace engine
