// The shelf of the player's boxes: every finished box on it, newest first, across a restart;
// pages by arrows and swipes; a box shown large, deleted or saved only by a grown-up; a
// damaged picture left out; an empty shelf that says so; and nothing that keeps drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "navigation/box_shelf.h"
#include "platform/media/picture_shelf.h"
#include "platform/media/resource_store.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/touch_target.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

// The pictures from shelve() are told apart by their first pixel, which holds the box's number and
// which shownOn() reads back. Boxes made by finishABox() come from play and are compared by file
// name instead.
class BoxShelfTest : public testing::ScreensFixture {
  protected:
    // A finished box with a burger, then home.
    void finishABox(const char* burger) {
        goToToppings("1", "1");
        tap(std::string("BurgersGrid/Grid/") + burger);
        tap("NextButton1");
        tap("NextButton2");
        // A failed ASSERT in a helper leaves only the helper; the test that called it goes on.
        ASSERT_TRUE(isActive("FinalButtons/HomeButton"));
        tap("FinalButtons/HomeButton");
        stepSeconds(0.5);
    }
    // `count` pictures on the shelf as a run before this one left them, each of a colour.
    void shelve(int count) {
        engine::Texture picture;
        picture.width = 64;
        picture.height = 48;
        for (int i = 1; i <= count; ++i) {
            // Every byte is the box's number, so box 3 reads 3 in its first pixel. Above 255 the
            // number would wrap in the byte, and two boxes would look alike.
            picture.rgba.assign(64 * 48 * 4, static_cast<std::uint8_t>(i));
            std::filesystem::create_directories(boxesFolder);
            char name[40];
            // Twenty digits with leading zeros make name order the same as number order: box 10
            // sorts after box 9, and the highest number is the newest. The name takes 28
            // characters and its end mark, which fits the 40.
            std::snprintf(name, sizeof name, "box-%020d.png", i);
            std::string error;
            ASSERT_TRUE(engine::saveTexturePng(picture, boxesFolder / name, &error)) << error;
        }
    }
    void openShelf() {
        tap("MainMenuPanel/MyBoxesButton");
        stepSeconds(0.5);
        ASSERT_TRUE(isActive("Camera/BoxShelf"));
    }
    BoxShelf& shelf() const { return *find("Camera/BoxShelf").getComponent<BoxShelf>(); }
    // The first pixel's value of the box on the cell `index` of the page shown.
    int shownOn(int index) const {
        const auto* image =
            find("BoxShelf/Grid/Box" + std::to_string(index)).getComponent<engine::RawImage>();
        // -1 lies outside a byte's 0 to 255, so an empty cell cannot be taken for a picture.
        return image->texture ? image->texture->rgba[0] : -1;
    }
    std::size_t filesIn(const std::filesystem::path& folder) const {
        std::size_t count = 0;
        std::error_code code;
        // With the error code, a folder that does not exist counts as 0 files instead of throwing,
        // which matters where nothing has been saved yet.
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder, code)) {
            ++count;
        }
        return count;
    }
};

TEST_F(BoxShelfTest, TheBoxesOfARunAreOnTheShelfNewestFirstAndStayAfterARestart) {
    startGame();
    finishABox("1");
    finishABox("2");
    finishABox("3");
    EXPECT_EQ(log.count("Box kept on the shelf: "), 3u);
    openShelf();
    // A copy, so the names outlive the shelf object and can be compared after the restart.
    const std::vector<std::string> names = shelf().boxes();
    ASSERT_EQ(names.size(), 3u);
    // Sorted when read backwards means falling names, the highest number first.
    EXPECT_TRUE(std::is_sorted(names.rbegin(), names.rend())) << "newest first";
    EXPECT_EQ(names, boxes->names());
    for (const char* cell : {"Box0", "Box1", "Box2"}) {
        EXPECT_TRUE(isActive(std::string("BoxShelf/Grid/") + cell));
    }
    EXPECT_FALSE(isActive("BoxShelf/Grid/Box3"));
    EXPECT_FALSE(isActive("BoxShelf/EmptyShelf"));
    EXPECT_GT(scene->secondsUntilWork(), 0) << "the shelf moves nothing by itself";

    restart();
    openShelf();
    EXPECT_EQ(shelf().boxes(), names);
}

TEST_F(BoxShelfTest, AnEmptyShelfShowsItsPictureAndNoBox) {
    startGame();
    openShelf();
    EXPECT_TRUE(isActive("BoxShelf/EmptyShelf"));
    EXPECT_FALSE(isActive("BoxShelf/Grid/Box0"));
    EXPECT_FALSE(isActive("BoxShelf/NextArrow"));
    EXPECT_FALSE(isActive("BoxShelf/PreviousArrow"));
    // An empty shelf is a normal state, so nothing may be logged as an error.
    EXPECT_EQ(errorCount(), 0u);
    tap("BoxShelf/BackButton");
    EXPECT_TRUE(isActive("Camera/MainMenuPanel"));
}

TEST_F(BoxShelfTest, ArrowsAndSwipesPageThroughTheBoxes) {
    // Written before the game starts, as if left by an earlier run. Six boxes fill a page, so
    // eight make two pages: 8 to 3 on the first, 2 and 1 on the second.
    shelve(8);
    startGame();
    openShelf();
    EXPECT_EQ(shelf().pageCount(), 2u);
    EXPECT_EQ(shownOn(0), 8) << "the newest first";
    EXPECT_EQ(shownOn(5), 3);
    EXPECT_FALSE(isActive("BoxShelf/PreviousArrow"));
    tap("BoxShelf/NextArrow");
    EXPECT_EQ(shelf().page(), 1u);
    EXPECT_EQ(shownOn(0), 2);
    EXPECT_EQ(shownOn(1), 1);
    EXPECT_FALSE(isActive("BoxShelf/Grid/Box2"));
    EXPECT_FALSE(isActive("BoxShelf/NextArrow"));
    // A finger across a box, to the right: the page before.
    const engine::Vec2 from = engine::designCentreOf(find("BoxShelf/Grid/Box0"));
    // The press starts on a box, so the same touch could open it; 200 to the side must count as a
    // swipe.
    drag("BoxShelf/Grid/Box0", engine::Vec2{from.x + 200, from.y});
    EXPECT_EQ(shelf().page(), 0u);
    EXPECT_FALSE(isActive("BoxShelf/LargeBox")) << "a swipe is no tap";
    drag("BoxShelf/Grid/Box0", engine::Vec2{from.x - 200, from.y});
    EXPECT_EQ(shelf().page(), 1u);
}

TEST_F(BoxShelfTest, ADamagedPictureIsLeftOutWithAWarning) {
    shelve(3);
    {
        // The inner block closes the file, and so writes it out, before the game reads the folder.
        std::ofstream damaged(boxesFolder / "box-00000000000000000002.png",
                              std::ios::binary | std::ios::trunc);
        damaged << "not a picture";
    }
    startGame();
    openShelf();
    EXPECT_EQ(shelf().boxes().size(), 2u);
    EXPECT_EQ(shownOn(0), 3);
    // Box 1 moves up into the second cell; the damaged picture leaves no gap.
    EXPECT_EQ(shownOn(1), 1);
    EXPECT_FALSE(isActive("BoxShelf/Grid/Box2"));
    EXPECT_EQ(log.count("The kept box box-00000000000000000002.png cannot be read"), 1u);
}

TEST_F(BoxShelfTest, ABoxShownLargeIsDeletedOrSavedOnlyAfterTheGrownUpsCheck) {
    shelve(2);
    // A rest of half a second lets the 1 second step below outlast it.
    startGame({"game.parentalGateRestSeconds=0.5"});
    openShelf();
    tap("BoxShelf/Grid/Box0");
    ASSERT_TRUE(isActive("BoxShelf/LargeBox"));
    EXPECT_EQ(find("LargeBox/Picture").getComponent<engine::RawImage>()->texture->rgba[0], 2);
    // The back key closes the large box first, then leaves the shelf.
    pressBack();
    EXPECT_FALSE(isActive("BoxShelf/LargeBox"));
    EXPECT_TRUE(isActive("Camera/BoxShelf"));

    tap("BoxShelf/Grid/Box0");
    tap("LargeBox/SaveButton");
    ASSERT_TRUE(isActive("ParentalGate"));
    answerParentalGate(false);
    EXPECT_EQ(filesIn(picturesFolder), 0u) << "a wrong answer saves nothing";
    stepSeconds(1);  // the check rests after a wrong answer
    tap("LargeBox/SaveButton");
    answerParentalGate(true);
    EXPECT_EQ(filesIn(picturesFolder), 1u);
    EXPECT_EQ(signText("BoxShelf"), "Picture saved");

    tap("LargeBox/DeleteButton");
    ASSERT_TRUE(isActive("ParentalGate"));
    EXPECT_EQ(boxes->names().size(), 2u) << "nothing goes before the answer";
    answerParentalGate(true);
    EXPECT_EQ(boxes->names(), std::vector<std::string>{"box-00000000000000000001.png"});
    EXPECT_FALSE(isActive("BoxShelf/LargeBox"));
    // The page is filled again after the deletion, so the box that is left moves to the first
    // cell.
    EXPECT_EQ(shownOn(0), 1);
    EXPECT_FALSE(isActive("BoxShelf/Grid/Box1"));
}

TEST_F(BoxShelfTest, TheShelfKeepsTheNewestOfItsSize) {
    startGame({"game.keptBoxes=2"});
    finishABox("1");
    finishABox("2");
    finishABox("3");
    const std::vector<std::string> names = boxes->names();
    // Counted on the disk, because the oldest picture's file must be gone and not just be left off
    // the list.
    EXPECT_EQ(filesIn(boxesFolder), 2u);
    openShelf();
    EXPECT_EQ(shelf().boxes(), names);
}

}  // namespace
}  // namespace tiffinora
