/*
 * Finishes a lunchbox, taps the camera on the final view and checks the PNG that lands in the
 * pictures folder, along with the flash, sound and sign the child gets. It also covers name
 * clashes within one second and a folder that cannot be made. The tests call startGame and then
 * finishABox before using the camera; the files are read back from disk through filesIn and
 * readPicture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/image.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/sprite_image.h"
#include "platform/ui/widget.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

namespace fs = std::filesystem;

// Gives bare file names in sorted order, since directory iteration has no fixed order. A folder
// that does not exist gives an empty list, not an exception.
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            files.push_back(entry.path().filename());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Binary mode keeps the PNG bytes unchanged on every platform. A file that cannot be opened is not
// caught here: decodeImage is then handed an empty string.
std::optional<engine::Image> readPicture(const fs::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return engine::decodeImage(bytes, error);
}

// The finished box's camera, through the hit test, the recording audio server and the
// offscreen picture saver: the fixture's clock reads 2024-03-01 09:30:00.
class KeepTheBoxTest : public testing::ScreensFixture {
  protected:
    // Needs startGame to have run. It picks shape 1 in colour 2, which is why boxRect looks up
    // Lunchbox1/2, and takes one food from each set of buttons. The last second passes before the
    // caller taps or measures the final view.
    void finishABox() {
        goToToppings("1", "2");
        tap("BurgersGrid/Grid/1");
        tap("NextButton1");
        tap("Buttons2/DonutsButton");
        tap("DonutsGrid/Grid/1");
        tap("NextButton2");
        stepSeconds(1);
    }
    // The box shown on the final view, on the design screen.
    engine::Rect boxRect() const {
        return below("Camera/ToppingsScene", "LunchboxArea/Lunchbox1/2")
            .getComponent<engine::Widget>()
            ->screenRect();
    }
};

TEST_F(KeepTheBoxTest, TheCameraKeepsAPictureOfTheBoxWithAFlashItsSoundAndASign) {
    startGame();
    finishABox();
    const std::vector<std::string> sounds = soundsOf([&] { tap("FinalButtons/CameraButton"); });
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds/click"), 1) << "one click for the tap";
    EXPECT_TRUE(contains(sounds, "sounds/camera"));
    EXPECT_TRUE(isActive("ToppingsScene/CameraFlash"));
    EXPECT_EQ(signText("ToppingsScene"), "Picture saved");
    // The name is the clock's time with hyphens for the colons: 09:30:00 becomes 09-30-00.
    ASSERT_EQ(filesIn(picturesFolder), std::vector<fs::path>{"Tiffinora 2024-03-01 09-30-00.png"});

    // The box and its food, cut from the screen: not the final buttons below it.
    std::string error;
    const auto picture = readPicture(picturesFolder / "Tiffinora 2024-03-01 09-30-00.png", &error);
    ASSERT_TRUE(picture) << error;
    const engine::Rect box = boxRect();
    // The cut leaves 24 units around the box, so each side grows by 48, at one pixel per design
    // unit; the 2 allows for rounding.
    EXPECT_NEAR(picture->width, box.width() + 48, 2);
    EXPECT_NEAR(picture->height, box.height() + 48, 2);
    // Drawn, not blank: the middle of the box is opaque and not the flash's white.
    const std::size_t middle =
        4 * (static_cast<std::size_t>(picture->height / 2) * picture->width + picture->width / 2);
    // Four bytes a pixel, rows from the first: a picture 4 wide and 3 high gives 4 * (1 * 4 + 2) =
    // 24. Offset 3 from there is the alpha.
    EXPECT_EQ(picture->rgba[middle + 3], 255);
    EXPECT_FALSE(picture->rgba[middle] == 255 && picture->rgba[middle + 1] == 255 &&
                 picture->rgba[middle + 2] == 255);
    for (const char* button :
         {"FinalButtons/HomeButton", "FinalButtons/CameraButton", "FinalButtons/RateButton"}) {
        const engine::Rect rect = find(button).getComponent<engine::Widget>()->screenRect();
        // Y grows upwards, so a button is out of the picture when its top lies under the box's
        // bottom edge less the 24 margin.
        EXPECT_TRUE(rect.intersect(box).empty() && rect.yMax < box.yMin - 24)
            << button << " is in the picture";
    }
    EXPECT_EQ(errorCount(), 0u);

    stepSeconds(2);
    EXPECT_FALSE(isActive("ToppingsScene/CameraFlash")) << "the flash is over";
    EXPECT_EQ(signText("ToppingsScene"), "");
}

TEST_F(KeepTheBoxTest, APictureNeverReplacesAnotherOfTheSameSecond) {
    startGame();
    finishABox();
    tap("FinalButtons/CameraButton");
    const fs::path first = picturesFolder / "Tiffinora 2024-03-01 09-30-00.png";
    ASSERT_TRUE(fs::exists(first));
    // Replacing the contents makes any later overwrite show. The temporary stream closes at the
    // end of this statement, so the text is on disk before the next tap.
    std::ofstream(first, std::ios::trunc) << "the child's own";
    tap("FinalButtons/CameraButton");
    tap("FinalButtons/CameraButton");
    // Numbering starts at 2 for the second picture. The unnumbered name sorts last because a space
    // comes before a full stop.
    EXPECT_EQ(filesIn(picturesFolder), (std::vector<fs::path>{"Tiffinora 2024-03-01 09-30-00 2.png",
                                                              "Tiffinora 2024-03-01 09-30-00 3.png",
                                                              "Tiffinora 2024-03-01 09-30-00.png"}));
    std::ifstream kept(first);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the child's own");
}

TEST_F(KeepTheBoxTest, AFolderThatCannotBeWrittenSaysSoAndLosesNothing) {
    // A file stands where the folder would be made: no folder, whoever runs the test.
    const fs::path blocker = temporary.path() / "blocked";
    std::ofstream(blocker) << "a file";
    picturesFolder = blocker / "Pictures";
    startGame();
    finishABox();
    const std::vector<std::string> sounds = soundsOf([&] { tap("FinalButtons/CameraButton"); });
    EXPECT_FALSE(contains(sounds, "sounds/camera"));
    EXPECT_TRUE(contains(sounds, "sounds/nope"));
    EXPECT_EQ(signText("ToppingsScene"), "Could not save the picture");
    EXPECT_FALSE(isActive("ToppingsScene/CameraFlash"));
    ASSERT_EQ(errorCount(), 1u);
    EXPECT_TRUE(log.contains("Cannot keep a picture of the lunchbox: cannot make the folder " +
                             picturesFolder.string()));

    // The box is still there to be kept once the folder can be made.
    EXPECT_TRUE(isActive("ToppingsScene/FinalButtons"));
    EXPECT_TRUE(isActive("LunchboxArea/Slots/BurgersSlot"));
    // With the blocking file gone, the same box is photographed again without being rebuilt, and
    // the save makes the missing folder itself.
    fs::remove(blocker);
    tap("FinalButtons/CameraButton");
    EXPECT_EQ(signText("ToppingsScene"), "Picture saved");
    EXPECT_EQ(filesIn(picturesFolder).size(), 1u);
}

}  // namespace
}  // namespace tiffinora
