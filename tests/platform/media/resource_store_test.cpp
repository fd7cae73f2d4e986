/*
 * Checks how the store turns names without extension into pictures, fonts and sounds below a root
 * folder. Most tests write files into a temporary folder, ask the store for them and then count
 * the warnings in a captured log. A picture that cannot be had gives a shared placeholder and one
 * warning from texture() and sprite(), but null from findTexture(). The last test looks at the
 * real built store instead.
 */
#include "platform/media/resource_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/os/console_log.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/test_name.h"

namespace engine {
namespace {

class ResourceStoreTest : public ::testing::Test {
  protected:
    ResourceStoreTest() : store(folder.path(), &log) { log.setCapture(true); }

    // A 3 x 2 PNG at `name`.png, red with a blue last pixel.
    void writePicture(const std::string& name) {
        std::filesystem::create_directories((folder.path() / name).parent_path());
        Texture picture;
        picture.width = 3;
        picture.height = 2;
        for (int i = 0; i < 6; ++i) {
            picture.rgba.insert(picture.rgba.end(), {255, 0, 0, 255});
        }
        // Pixel 5 starts at byte 20, so clearing byte 20 and setting byte 22 turns red into blue
        // while green and alpha stay as they were.
        picture.rgba[5 * 4 + 0] = 0;
        picture.rgba[5 * 4 + 2] = 255;
        std::string error;
        // A failed ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_TRUE(saveTexturePng(picture, folder.path() / (name + ".png"), &error)) << error;
    }
    void writeBytes(const std::string& file, const std::string& bytes) {
        std::filesystem::create_directories((folder.path() / file).parent_path());
        // The temporary stream is closed at the end of the statement, so the bytes are on disk
        // before the store looks for them.
        std::ofstream(folder.path() / file, std::ios::binary) << bytes;
    }
    std::size_t warnings() const {
        std::size_t count = 0;
        for (const LogEntry& entry : log.entries()) {
            count += entry.level == LogLevel::Warning ? 1 : 0;
        }
        return count;
    }

    // The order matters: members are built from top to bottom and destroyed in reverse, so the
    // folder and the log exist before the store that is given them and outlast it.
    TemporaryDirectory folder;
    ConsoleLog log;
    ResourceStore store;
};

TEST_F(ResourceStoreTest, LoadsAPictureByItsPathWithoutExtensionOnce) {
    writePicture("burgers/3");
    const TextureHandle picture = store.texture("burgers/3");
    ASSERT_FALSE(ResourceStore::isPlaceholder(picture));
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->file, folder.path() / "burgers/3.png");
    EXPECT_TRUE(picture->rgba.empty()) << "the pixels stay in the file until a renderer draws them";
    EXPECT_EQ(store.sprite("burgers/3"), picture) << "sprites and textures are the same files, loaded once";
    EXPECT_EQ(warnings(), 0u);
}

// One name that must end in a placeholder, with the file to write first and a part of the expected
// warning.
struct BadCase {
    const char* name;
    const char* fileToWrite;  // nullptr: none
    const char* bytes;
    const char* warning;
};

class ResourceStoreBadInputTest : public ResourceStoreTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ResourceStoreBadInputTest, GivesOneWarningAndAVisiblePlaceholder) {
    if (GetParam().fileToWrite != nullptr) {
        writeBytes(GetParam().fileToWrite, GetParam().bytes);
    }
    const TextureHandle first = store.texture(GetParam().name);
    const TextureHandle again = store.sprite(GetParam().name);
    EXPECT_TRUE(ResourceStore::isPlaceholder(first));
    // The second request goes through the other method and must return the same placeholder
    // without adding to the warning count checked below.
    EXPECT_EQ(again, first);
    EXPECT_GT(first->width, 0);
    // The cast makes the whole product a size_t. Unlike a picture from a file, the placeholder
    // holds its pixels in memory.
    EXPECT_EQ(first->rgba.size(), static_cast<std::size_t>(first->width) * first->height * 4);
    EXPECT_EQ(warnings(), 1u);
    EXPECT_TRUE(log.contains(GetParam().warning)) << log.entries().front().text;
}

// Three kinds of failure are covered: no such file, a file that is no readable picture, and a name
// that is empty, absolute or climbs out with "..". The last kind is refused for its form, so no
// file is written for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceStoreBadInputTest,
    ::testing::Values(BadCase{"ui/nothing_here", nullptr, "", "Missing picture 'ui/nothing_here'"},
                      BadCase{"ui/broken", "ui/broken.png", "\x89PNG\r\n\x1a\n garbage",
                              "Cannot read picture 'ui/broken'"},
                      BadCase{"ui/text", "ui/text.png", "just some text", "Cannot read picture 'ui/text'"},
                      BadCase{"../outside", nullptr, "", "is not a plain path inside the store"},
                      BadCase{"/etc/passwd", nullptr, "", "is not a plain path inside the store"},
                      BadCase{"", nullptr, "", "is not a plain path inside the store"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return testing_support::testName(info.param.name); });

TEST_F(ResourceStoreTest, FindTextureAnswersNullWithoutAWarningForAnAbsentPicture) {
    EXPECT_EQ(store.findTexture("QVResources/socialShareTexture"), nullptr);
    EXPECT_EQ(warnings(), 0u);
    writeBytes("QVResources/damaged.png", "not a picture");
    EXPECT_EQ(store.findTexture("QVResources/damaged"), nullptr);
    EXPECT_EQ(warnings(), 1u) << "a damaged file is reported even where absence is fine";
}

TEST_F(ResourceStoreTest, FontsAndSoundsAreFoundByName) {
    EXPECT_EQ(store.fontPath(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") << "no font in the store";
    EXPECT_EQ(warnings(), 1u);
    writeBytes("fonts/dejavu_sans.ttf", "x");
    // A second store on the same folder, built once the font file exists, must prefer that file to
    // the system font.
    ResourceStore withFont(folder.path(), &log);
    EXPECT_EQ(withFont.fontPath(), folder.path() / "fonts/dejavu_sans.ttf");
    EXPECT_EQ(withFont.fontPath("fonts/dejavu_sans"), folder.path() / "fonts/dejavu_sans.ttf");

    writeBytes("sounds/click.wav", "RIFF");
    // The sound was written after this store was built and must still be found. An absent sound
    // gives no path and no placeholder.
    EXPECT_EQ(store.soundPath("sounds/click"), folder.path() / "sounds/click.wav");
    EXPECT_EQ(store.soundPath("sounds/none"), std::nullopt);
    EXPECT_EQ(store.soundPath("../sounds/click"), std::nullopt);
}

TEST(ResourceStoreBuilt, TheBuiltStoreHoldsTheGamesPictures) {
    ConsoleLog log;
    log.setCapture(true);
    ResourceStore store(ResourceStore::defaultRoot(), &log);
    // Without built assets there is nothing to check, so the test is skipped, not failed. With
    // them, both pictures must load without a single log entry.
    if (!std::filesystem::exists(store.root() / "ui")) {
        GTEST_SKIP() << "the asset build has not run";
    }
    EXPECT_FALSE(ResourceStore::isPlaceholder(store.sprite("ui/button_sound")));
    EXPECT_FALSE(ResourceStore::isPlaceholder(store.texture("burgers/1")));
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace engine
