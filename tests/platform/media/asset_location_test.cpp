/*
 * Checks where the game looks for its assets, given an override and the program's path. The order
 * is the override, then the installed share folder, then an assets folder next to bin, and the
 * installed place again when neither exists.
 */
#include "platform/media/asset_location.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/executable_path.h"
#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

// A prefix with bin/tiffinora in it; each test lays out the asset folders it needs.
class AssetLocationTest : public ::testing::Test {
  protected:
    // Just a path: no program file is created, and the search works from its location.
    std::filesystem::path program() const { return folder.path() / "bin" / "tiffinora"; }
    std::filesystem::path make(const std::filesystem::path& relative) const {
        std::filesystem::create_directories(folder.path() / relative);
        return folder.path() / relative;
    }

    TemporaryDirectory folder;
};

TEST_F(AssetLocationTest, TheInstalledStoreBesideTheProgramComesFirst) {
    make("bin");
    const std::filesystem::path installed = make("share/tiffinora/assets");
    // Both stores exist here, so the result shows precedence and not merely which one was found.
    make("assets");
    EXPECT_EQ(findAssetDirectory("", program()), installed);
}

TEST_F(AssetLocationTest, TheBuildTreesStoreServesAProgramInItsBinFolder) {
    make("bin");
    const std::filesystem::path built = make("assets");
    EXPECT_EQ(findAssetDirectory("", program()), built);
}

TEST_F(AssetLocationTest, WithNeitherTheInstalledPlaceIsNamedSoTheWarningsPointThere) {
    make("bin");
    EXPECT_EQ(findAssetDirectory("", program()), folder.path() / "share/tiffinora/assets");
}

TEST_F(AssetLocationTest, TheOverrideWinsEvenOverAnInstalledStore) {
    make("share/tiffinora/assets");
    // This folder is not created, so the override is returned as given, without falling back.
    EXPECT_EQ(findAssetDirectory("/elsewhere/assets", program()), "/elsewhere/assets");
}

TEST(ExecutablePath, NamesThisVeryTestProgram) {
    const std::filesystem::path self = executablePath();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(self.is_absolute());
    // Tied to the name of the test binary; renaming that means changing this line.
    EXPECT_EQ(self.filename(), "test_platform_media");
}

}  // namespace
}  // namespace engine
