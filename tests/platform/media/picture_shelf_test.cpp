// The shelf of kept pictures: newest first, the oldest dropped past its size, whole pictures
// only (also when the process is killed while it writes one), damaged or missing ones skipped
// with a warning.
#include "platform/media/picture_shelf.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "platform/scene/scene.h"
#include "platform/standins/platform_standins.h"
#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

// Writes a real PNG of `side` pixels, its colour the number of the picture, whatever the
// scene shows: what the shelf keeps is checked by reading the files back.
class PatternSaver : public PictureSaver {
  public:
    explicit PatternSaver(int side) : side_(side) {}
    SavedPicture save(const Scene&, const Rect&, const std::string&) override { return {{}, "unused"}; }
    SavedPicture saveTo(const Scene&, const Rect&, const std::filesystem::path& file) override {
        Texture picture;
        picture.width = side_;
        picture.height = side_;
        // Noise after the first pixel, so that a large picture takes a while to write.
        picture.rgba.resize(static_cast<std::size_t>(side_ * side_ * 4));
        std::uint32_t noise = static_cast<std::uint32_t>(++count_);
        for (std::uint8_t& byte : picture.rgba) {
            noise = noise * 1664525u + 1013904223u;
            byte = static_cast<std::uint8_t>(noise >> 24);
        }
        picture.rgba[0] = static_cast<std::uint8_t>(count_);
        std::string error;
        if (failing || !saveTexturePng(picture, file, &error)) {
            return {{}, failing ? "refused" : error};
        }
        return {file, {}};
    }
    const std::filesystem::path& folder() const override { return folder_; }
    bool failing = false;

  private:
    int side_;
    int count_ = 0;
    std::filesystem::path folder_;
};

class PictureShelfTest : public ::testing::Test {
  protected:
    std::size_t warnings() const {
        return static_cast<std::size_t>(
            std::count_if(log.entries().begin(), log.entries().end(),
                          [](const LogEntry& e) { return e.level == LogLevel::Warning; }));
    }
    std::size_t filesIn(const std::filesystem::path& folder) const {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
            ++count;
        }
        return count;
    }
    TemporaryDirectory temporary;
    std::filesystem::path folder = temporary.path() / "boxes";
    ConsoleLog log;
    PlatformStandIns standIns;
    Scene scene{standIns.completed({})};
    const Rect area{0, 0, 10, 10};
    void SetUp() override { log.setCapture(true); }
};

TEST_F(PictureShelfTest, KeepsTheNewestFirstAndDropsTheOldestPastItsSize) {
    PictureShelf shelf(folder, 3, &log);
    PatternSaver saver(8);
    std::vector<std::string> kept;
    for (int i = 0; i < 5; ++i) {
        const SavedPicture saved = shelf.keep(saver, scene, area);
        ASSERT_TRUE(saved.ok()) << saved.error;
        kept.push_back(saved.file.filename().string());
    }
    EXPECT_EQ(shelf.names(), (std::vector<std::string>{kept[4], kept[3], kept[2]}));
    EXPECT_EQ(filesIn(folder), 3u) << "the two oldest are gone";
    const TextureHandle newest = shelf.load(kept[4]);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->rgba[0], 5) << "the fifth picture drawn";
    // Another shelf on the same folder (the next run) sees the same and numbers on from it.
    PictureShelf again(folder, 3, &log);
    EXPECT_EQ(again.names(), shelf.names());
    EXPECT_GT(again.keep(saver, scene, area).file.filename().string(), kept[4]);
}

TEST_F(PictureShelfTest, AFailedDrawingKeepsNothingAndLeavesNoFile) {
    PictureShelf shelf(folder, 3, &log);
    PatternSaver saver(8);
    saver.failing = true;
    EXPECT_FALSE(shelf.keep(saver, scene, area).ok());
    EXPECT_TRUE(shelf.names().empty());
    EXPECT_EQ(filesIn(folder), 0u);
    EXPECT_FALSE(PictureShelf().keep(saver, scene, area).ok()) << "a shelf without a folder keeps nothing";
    EXPECT_TRUE(PictureShelf().names().empty());
}

TEST_F(PictureShelfTest, ADamagedOrMissingPictureIsSkippedWithAWarning) {
    PictureShelf shelf(folder, 10, &log);
    PatternSaver saver(8);
    const std::string good = shelf.keep(saver, scene, area).file.filename().string();
    const std::string damaged = shelf.keep(saver, scene, area).file.filename().string();
    {
        std::ofstream cut(folder / damaged, std::ios::binary | std::ios::trunc);
        cut << "\x89PNG\r\n\x1a\n half a picture";
    }
    log.clear();
    EXPECT_EQ(shelf.load(damaged), nullptr);
    EXPECT_NE(shelf.load(good), nullptr);
    EXPECT_EQ(shelf.load("box-00000000000000000099.png"), nullptr);
    EXPECT_EQ(warnings(), 2u);
    // Names that are no picture of the shelf reach no file.
    EXPECT_TRUE(shelf.pathOf("../prefs.db").empty());
    EXPECT_TRUE(shelf.pathOf("box-1.png").empty());
    EXPECT_FALSE(shelf.remove("../" + good));
    EXPECT_TRUE(shelf.remove(good));
    EXPECT_EQ(shelf.names(), std::vector<std::string>{damaged});
}

TEST_F(PictureShelfTest, AProcessKilledWhileItKeepsPicturesLeavesOnlyWholeOnes) {
    for (const int delayMs : {5, 20, 45, 80}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PictureShelf shelf(folder, 1000, nullptr);
            PatternSaver saver(300);
            for (;;) {
                shelf.keep(saver, scene, area);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    PictureShelf shelf(folder, 1000, &log);
    log.clear();
    const std::vector<std::string> names = shelf.names();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        EXPECT_NE(shelf.load(name), nullptr) << name;
    }
    EXPECT_EQ(warnings(), 0u);
    // Where a killed writer was, a partial file is left, out of the listing.
    std::size_t partial = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        partial += entry.path().filename().string().starts_with(".") ? 1 : 0;
    }
    EXPECT_LE(partial, 4u);
    EXPECT_EQ(filesIn(folder), names.size() + partial);
    // The next picture clears what a killed writer left half done.
    PatternSaver saver(8);
    ASSERT_TRUE(shelf.keep(saver, scene, area).ok());
    EXPECT_EQ(filesIn(folder), names.size() + 1);
}

}  // namespace
}  // namespace engine
