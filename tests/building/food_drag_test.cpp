/*
 * Drags food cards with a simulated finger and checks where the food ends up: in its slot, gliding
 * home, refused because it is locked, or left in the row because the drag turned a page. SetUp
 * brings the game to the toppings panel first, so the tests begin with the box on screen. Results
 * are read from the slots, the lifted picture, the sign and the recorded sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/touch_target.h"
#include "presentation/my_scroll_view.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

// Food cards carried into the box by a finger, through the UI input and the hit test.
class FoodDragTest : public testing::ScreensFixture {
  protected:
    void SetUp() override {
        startGame();
        goToToppings("1", "1");
    }
    // The slot must carry a RawImage; one without a texture gives an empty name, so a failed
    // search prints text instead of crashing.
    std::string slotPicture(std::string_view name) const {
        const auto* image = slot(name).getComponent<engine::RawImage>();
        return image->texture ? image->texture->name : std::string();
    }
    engine::SceneObject& lifted() const { return below("Camera/ToppingsScene", "LiftedFood"); }
};

TEST_F(FoodDragTest, ACardDroppedOnTheBoxGoesToItsSlotWithAPop) {
    const std::vector<std::string> sounds =
        soundsOf([&] { drag("BurgersGrid/Grid/1", "ToppingsScene/LunchboxArea"); });
    EXPECT_TRUE(slot("BurgersSlot").activeSelf());
    EXPECT_NE(slotPicture("BurgersSlot").find("burgers/1"), std::string::npos) << slotPicture("BurgersSlot");
    EXPECT_TRUE(contains(sounds, "sounds/pop"));
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds/click"), 1) << "a drop clicks as a tap";
    EXPECT_FALSE(lifted().activeSelf()) << "the lifted picture goes with the drop";
}

TEST_F(FoodDragTest, DroppedElsewhereTheFoodGlidesBackAndNothingIsPlaced) {
    const engine::Vec2 card = engine::designCentreOf(find("BurgersGrid/Grid/2"));
    const engine::Vec2 aside{card.x, card.y + 220};  // above the board, below the box
    finger(engine::PointerPhase::Down, card);
    // The finger moves in two stages so that the lift can be checked before the drag goes on to
    // its end.
    finger(engine::PointerPhase::Move, {card.x, card.y + 60});
    ASSERT_TRUE(lifted().activeSelf()) << "past the drag threshold the food is in the hand";
    finger(engine::PointerPhase::Move, aside);
    EXPECT_NEAR(engine::designCentreOf(lifted()).y, aside.y, 1) << "it follows the finger";
    finger(engine::PointerPhase::Up, aside);
    EXPECT_FALSE(slot("BurgersSlot").activeSelf());
    // Ten steps catch the glide midway: the picture must have dropped over 20 units from the
    // release point, yet still be showing.
    step(10);
    ASSERT_TRUE(lifted().activeSelf()) << "on its way back";
    EXPECT_LT(engine::designCentreOf(lifted()).y, aside.y - 20);
    stepSeconds(2);
    EXPECT_FALSE(lifted().activeSelf()) << "home, and gone";
}

TEST_F(FoodDragTest, ALockedCardDroppedOnTheBoxTakesTheUnlockPath) {
    const std::vector<std::string> sounds =
        soundsOf([&] { drag("BurgersGrid/Grid/3", "ToppingsScene/LunchboxArea"); });
    EXPECT_FALSE(slot("BurgersSlot").activeSelf());
    EXPECT_EQ(signText("ToppingsScene"), "No video right now") << "no video is loaded yet: as a tap says";
    EXPECT_TRUE(contains(sounds, "sounds/nope"));
}

TEST_F(FoodDragTest, ASidewaysDragStillPagesAndATapStillPlaces) {
    tap("Buttons1/ChipsButton");
    const engine::Vec2 card = engine::designCentreOf(find("ChipsGrid/Grid/2"));
    drag("ChipsGrid/Grid/2", engine::Vec2{card.x - 400, card.y});
    stepSeconds(1);
    EXPECT_FALSE(lifted().activeSelf());
    EXPECT_FALSE(slot("ChipsSlot").activeSelf()) << "a page turn places nothing";
    // Card 4 starts two cells right of card 2, about 372 units at the pager tests' 186 a cell, so
    // the row must have moved at least 272.
    EXPECT_LT(engine::designCentreOf(find("ChipsGrid/Grid/4")).x, card.x + 100) << "the row moved on";
    tap("BurgersButton");
    tap("BurgersGrid/Grid/1");
    EXPECT_TRUE(slot("BurgersSlot").activeSelf());
}

}  // namespace
}  // namespace tiffinora
