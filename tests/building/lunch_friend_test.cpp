// The friend who eats the finished lunch: it comes in once the celebration is over, eats what
// is dragged to its mouth or asked for and then fed by keys, is delighted by an empty box and
// offers another one, and rests while it waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "building/lunch_friend.h"
#include "building/toppings_scene.h"
#include "platform/media/resource_store.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/touch_target.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

// Plays a round up to the finished view and then feeds the friend by dragging, tapping or keys.
// Sounds are gathered with soundsOf around the action that should cause them, so a count covers
// only that action.
class LunchFriendTest : public testing::ScreensFixture {
  protected:
    // A box of a burger and chips, finished, its celebration over.
    void finishAndWaitForTheFriend() {
        // Finishing and waiting are separate steps so that the friend's absence can be checked
        // between them. A fatal assertion here leaves only this helper, not the calling test.
        finishABox();
        ASSERT_FALSE(isActive("ToppingsScene/LunchFriend")) << "not during the celebration";
        stepSeconds(toppingsPanel().celebrationSeconds + 1);
    }
    // Looked up afresh at each call. The object must exist with its component, since the result is
    // dereferenced unchecked.
    LunchFriend& lunchFriend() const {
        return *find("ToppingsScene/LunchFriend").getComponent<LunchFriend>();
    }
    // Matches whole names, so exact counts such as one bite also catch a sound that is played
    // twice.
    static long countOf(const std::vector<std::string>& sounds, std::string_view sound) {
        return std::count(sounds.begin(), sounds.end(), sound);
    }
};

// Follows a box of two foods to its end. The bite comes with the drop and the yummy sound only
// after chewing; the delighted face and the button for another box wait until no food is left.
TEST_F(LunchFriendTest, EveryFoodDraggedToTheMouthIsEatenWithOneBiteEachAndTheEmptyBoxDelights) {
    startGame();
    finishAndWaitForTheFriend();
    ASSERT_TRUE(isActive("ToppingsScene/LunchFriend"));
    EXPECT_EQ(lunchFriend().face(), LunchFriend::Face::Waiting);
    EXPECT_TRUE(isActive("LunchFriend/Waiting"));
    EXPECT_FALSE(isActive("ToppingsScene/AnotherBoxButton"));

    const auto burger = soundsOf([&] { drag("LunchboxArea/Slots/BurgersSlot", "LunchFriend/Mouth"); });
    EXPECT_EQ(countOf(burger, "sounds/bite"), 1);
    EXPECT_FALSE(isActive("Slots/BurgersSlot")) << "the food left the box";
    EXPECT_TRUE(isActive("Slots/ChipsSlot"));
    EXPECT_EQ(lunchFriend().face(), LunchFriend::Face::Chewing);
    EXPECT_TRUE(isActive("LunchFriend/Chewing"));
    EXPECT_TRUE(isActive("LunchFriend/Crumbs"));
    // A food dropped while the friend chews stays in the box.
    drag("LunchboxArea/Slots/ChipsSlot", "LunchFriend/Mouth");
    EXPECT_TRUE(isActive("Slots/ChipsSlot"));
    // Waiting just past the chewing time also shows that the refused chips were not queued: the
    // face returns to Waiting instead of chewing again.
    const auto yum = soundsOf([&] { stepSeconds(lunchFriend().chewSeconds + 0.2); });
    EXPECT_EQ(countOf(yum, "sounds/yummy"), 1);
    EXPECT_EQ(lunchFriend().face(), LunchFriend::Face::Waiting);
    EXPECT_FALSE(isActive("LunchFriend/Crumbs"));

    // Drop and chewing are recorded together because the last food should give all three sounds,
    // one of each.
    const auto chips = soundsOf([&] {
        drag("LunchboxArea/Slots/ChipsSlot", "LunchFriend/Mouth");
        stepSeconds(lunchFriend().chewSeconds + 0.2);
    });
    EXPECT_EQ(countOf(chips, "sounds/bite"), 1);
    EXPECT_EQ(countOf(chips, "sounds/yummy"), 1);
    EXPECT_EQ(countOf(chips, "sounds/delighted"), 1);
    EXPECT_EQ(lunchFriend().foodsLeft(), 0u);
    EXPECT_EQ(lunchFriend().face(), LunchFriend::Face::Delighted);
    EXPECT_TRUE(isActive("LunchFriend/Delighted"));
    ASSERT_TRUE(isActive("ToppingsScene/AnotherBoxButton"));

    tap("ToppingsScene/AnotherBoxButton");
    stepSeconds(0.5);
    EXPECT_TRUE(isActive("Camera/SelectionScene")) << "another box starts at its shape";
}

TEST_F(LunchFriendTest, AFoodLetGoAwayFromTheMouthGoesBackToItsPlace) {
    startGame();
    finishAndWaitForTheFriend();
    // Taken before the drag, as the food's position is what the drag changes. Only x and y are
    // compared afterwards.
    const engine::Vec3 home = find("Slots/BurgersSlot").transform().localPosition();
    drag("LunchboxArea/Slots/BurgersSlot", "FinalButtons/RateButtonText");
    EXPECT_TRUE(isActive("Slots/BurgersSlot"));
    const engine::Vec3 now = find("Slots/BurgersSlot").transform().localPosition();
    EXPECT_FLOAT_EQ(now.x, home.x);
    EXPECT_FLOAT_EQ(now.y, home.y);
    EXPECT_EQ(lunchFriend().face(), LunchFriend::Face::Waiting);
}

// Feeding takes two steps here: choosing a food makes it the wanted one and shows it in the wish,
// and pressing the friend's mouth then eats it. Tap and key follow the same two steps.
TEST_F(LunchFriendTest, ATapOnAFoodAsksForItAndTheKeysFeedItThroughTheFriend) {
    startGame();
    finishAndWaitForTheFriend();
    // A tap on the friend with nothing asked for eats nothing.
    tap("LunchFriend/Mouth");
    EXPECT_EQ(lunchFriend().face(), LunchFriend::Face::Waiting);

    tap("Slots/ChipsSlot");
    EXPECT_TRUE(isActive("Slots/ChipsSlot")) << "a tap asks, it does not eat";
    ASSERT_TRUE(isActive("LunchFriend/Wish"));
    const auto* wished = find("LunchFriend/Wish/Food").getComponent<engine::RawImage>();
    // Compares the texture handles themselves, so the wish must show the very picture that lies in
    // the box.
    EXPECT_EQ(wished->texture, find("Slots/ChipsSlot").getComponent<engine::RawImage>()->texture);
    EXPECT_EQ(lunchFriend().wanted(), &find("Slots/ChipsSlot"));
    const auto bite = soundsOf([&] { tap("LunchFriend/Mouth"); });
    EXPECT_EQ(countOf(bite, "sounds/bite"), 1);
    EXPECT_FALSE(isActive("Slots/ChipsSlot"));
    EXPECT_TRUE(isActive("Slots/BurgersSlot"));
    EXPECT_FALSE(isActive("LunchFriend/Wish"));
    // Lets the chewing end first, so that the next food meets a waiting friend.
    stepSeconds(lunchFriend().chewSeconds + 0.2);

    // By keys: the focus on the food, Return, then Return on the friend, where the focus went.
    key(engine::NavigationKey::Left);  // the first key shows the focus
    auto* focus = scene->findObjectOfType<engine::KeyboardFocus>();
    ASSERT_NE(focus, nullptr);
    // Puts the focus straight on the food, which keeps the test independent of how many arrow
    // presses lead there.
    focus->focusOn(*find("Slots/BurgersSlot").getComponent<engine::Button>());
    key(engine::NavigationKey::Press);
    EXPECT_EQ(lunchFriend().wanted(), &find("Slots/BurgersSlot"));
    // Asking for a food moves the focus to the mouth, so a second Return feeds without any arrow
    // key between. After the last food the focus moves on to the button for another box.
    EXPECT_EQ(focusedButton(), find("LunchFriend/Mouth").getComponent<engine::Button>());
    const auto keyed = soundsOf([&] {
        key(engine::NavigationKey::Press);
        stepSeconds(lunchFriend().chewSeconds + 0.2);
    });
    EXPECT_EQ(countOf(keyed, "sounds/bite"), 1);
    EXPECT_FALSE(isActive("Slots/BurgersSlot"));
    EXPECT_EQ(lunchFriend().face(), LunchFriend::Face::Delighted);
    EXPECT_EQ(focusedButton(), find("ToppingsScene/AnotherBoxButton").getComponent<engine::Button>());
}

TEST_F(LunchFriendTest, TheWaitingFriendLetsTheWindowRestAndThePhotoTakesItIn) {
    startGame();
    finishAndWaitForTheFriend();
    // Zero would mean a frame is due now; a value above zero means the scene has nothing to do
    // until some later time.
    EXPECT_GT(scene->secondsUntilWork(), 0) << "the waiting friend moves nothing";
    // The chips stay in the box, so after chewing the friend waits again and is not delighted.
    drag("LunchboxArea/Slots/BurgersSlot", "LunchFriend/Mouth");
    stepSeconds(lunchFriend().chewSeconds + 1);
    EXPECT_GT(scene->secondsUntilWork(), 0) << "the crumbs have fallen";

    tap("FinalButtons/CameraButton");
    // Gathers the folder's files in a lambda called on the spot, so the list can be const. Exactly
    // one file is expected, the photo just taken, and front() is used only after that check.
    const std::vector<std::filesystem::path> saved = [&] {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(picturesFolder)) {
            files.push_back(entry.path());
        }
        return files;
    }();
    ASSERT_EQ(saved.size(), 1u);
    std::string error;
    const engine::TextureHandle picture = engine::loadTextureFile(saved.front(), &error);
    ASSERT_NE(picture, nullptr) << error;
    // The box alone is 640 wide with its margin; the friend beside it widens the picture.
    EXPECT_GT(picture->width, 640 + 2 * static_cast<int>(toppingsPanel().pictureMargin));
}

// Both Next buttons are pressed without choosing a topping, so the friend has nothing to eat. The
// shared helper cannot be used, as its box holds a burger and chips.
TEST_F(LunchFriendTest, ABoxFinishedEmptyDelightsTheFriendAtOnce) {
    startGame();
    goToToppings("1", "1");
    tap("NextButton1");
    tap("NextButton2");
    // The recording covers the whole celebration and the second after it, so the delighted sound
    // is caught whenever it falls in that time, and a stray yummy would be too.
    const auto sounds = soundsOf([&] { stepSeconds(toppingsPanel().celebrationSeconds + 1); });
    EXPECT_EQ(lunchFriend().face(), LunchFriend::Face::Delighted);
    EXPECT_EQ(countOf(sounds, "sounds/delighted"), 1);
    EXPECT_EQ(countOf(sounds, "sounds/yummy"), 0) << "nothing was eaten";
    EXPECT_TRUE(isActive("ToppingsScene/AnotherBoxButton"));
}

}  // namespace
}  // namespace tiffinora
