#include <gtest/gtest.h>

#include <string>

#include "platform/scene/scene_object.h"
#include "platform/ui/touch_target.h"
#include "presentation/my_scroll_view.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

// A row of cards dragged by a finger comes to rest on a page, as the arrows would have left
// it, and the pager, its arrows and the row agree about which page that is.
class PagerSettleTest : public testing::ScreensFixture {
  protected:
    void SetUp() override {
        startGame();
        goToToppings("1", "1");
    }
    MyScrollView& pager(const std::string& grid) const {
        return *find(grid + "Grid/Grid").getComponent<MyScrollView>();
    }
    // How far the row has moved from page 0, in cells of 186 units.
    float cellsMoved(const std::string& grid) const {
        const MyScrollView& pages = pager(grid);
        const float x = find(grid + "Grid/Grid").transform().localPosition().x;
        return (pages.startingScrollPosition.x - x) / 186.0f;
    }
    // A sideways finger drag on the row's second card by `dx` design units, held still for a
    // moment before the finger lifts, so that the row does not glide on.
    void dragAndHold(const std::string& grid, float dx) {
        const engine::Vec2 start = engine::designCentreOf(find(grid + "Grid/Grid/2"));
        const engine::Vec2 end{start.x + dx, start.y};
        finger(engine::PointerPhase::Down, start);
        for (int i = 1; i <= 20; ++i) {
            finger(engine::PointerPhase::Move, start + (end - start) * (static_cast<float>(i) / 20.0f));
        }
        for (int i = 0; i < 15; ++i) {
            finger(engine::PointerPhase::Move, end);
        }
        finger(engine::PointerPhase::Up, end);
        stepSeconds(2);
    }
};

struct Swipe {
    const char* category;
    float dx;
    int page;  // the first cell shown once it rests
    bool previousArrow;
    bool nextArrow;
};

class PagerSwipeTest : public PagerSettleTest, public ::testing::WithParamInterface<Swipe> {};

TEST_P(PagerSwipeTest, TheRowRestsOnAPageThatThePagerAndItsArrowsAgreeOn) {
    const Swipe& swipeCase = GetParam();
    const std::string grid = swipeCase.category;
    tap("Buttons1/" + grid + "Button");
    dragAndHold(grid, swipeCase.dx);
    EXPECT_NEAR(cellsMoved(grid), static_cast<float>(swipeCase.page), 0.01f);
    EXPECT_EQ(pager(grid).currentScrolledElements, swipeCase.page);
    EXPECT_EQ(isActive(grid + "Grid/PreviousArrow"), swipeCase.previousArrow);
    EXPECT_EQ(isActive(grid + "Grid/NextArrow"), swipeCase.nextArrow);
}

INSTANTIATE_TEST_SUITE_P(
    Pager, PagerSwipeTest,
    ::testing::Values(Swipe{"Burgers", -500, 1, true, false},  // four cards: the last page starts at 1
                      Swipe{"Burgers", -60, 0, false, true},   // a nudge falls back
                      Swipe{"Adons", -500, 3, true, true},     // twelve: nearer the next page
                      Swipe{"Adons", -250, 0, false, true},    // nearer the first
                      Swipe{"Adons", -1700, 9, true, false},   // all the way: the last page
                      Swipe{"Adons", 300, 0, false, true}),    // before the first page
    [](const ::testing::TestParamInfo<Swipe>& info) {
        return std::string(info.param.category) + "Page" + std::to_string(info.param.page) + "Case" +
               std::to_string(info.index);
    });

TEST_F(PagerSettleTest, AFlungRowGlidesOnAndStillRestsOnAPage) {
    tap("Buttons1/AdonsButton");
    const engine::Vec2 card = engine::designCentreOf(find("AdonsGrid/Grid/2"));
    drag("AdonsGrid/Grid/2", engine::Vec2{card.x - 300, card.y}, 6);
    stepSeconds(3);
    const int page = pager("Adons").currentScrolledElements;
    EXPECT_GE(page, 3) << "the fling carried it on";
    EXPECT_EQ(page % 3, 0);
    EXPECT_NEAR(cellsMoved("Adons"), static_cast<float>(page), 0.01f);
}

TEST_F(PagerSettleTest, TheArrowsGoOnFromTheSettledPage) {
    tap("Buttons1/AdonsButton");
    dragAndHold("Adons", -500);
    ASSERT_EQ(pager("Adons").currentScrolledElements, 3);
    tap("AdonsGrid/NextArrow");
    stepSeconds(2);
    EXPECT_NEAR(cellsMoved("Adons"), 6, 0.01f);
    tap("AdonsGrid/PreviousArrow");
    tap("AdonsGrid/PreviousArrow");
    stepSeconds(2);
    EXPECT_NEAR(cellsMoved("Adons"), 0, 0.01f);
    EXPECT_FALSE(isActive("AdonsGrid/PreviousArrow"));
}

}  // namespace
}  // namespace tiffinora
