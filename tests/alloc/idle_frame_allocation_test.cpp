#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/touch_target.h"
#include "tests/alloc/allocation_counter.h"
#include "tests/support/screens_fixture.h"
#include "tests/support/test_name.h"

namespace tiffinora {
namespace {

using testing::allocationsIn;

// The counter itself: what it counts is real, and only between its markers.
TEST(AllocationCounterTest, CountsTheAllocationsBetweenItsMarkersOnly) {
    auto before = std::make_unique<std::vector<int>>(100);
    std::unique_ptr<std::string> made;
    const std::size_t inside = allocationsIn([&] { made = std::make_unique<std::string>(200, 'x'); });
    EXPECT_EQ(inside, 2u) << "the string object and its characters";
    EXPECT_EQ(allocationsIn([] {}), 0u);
    auto after = std::make_unique<std::vector<int>>(100);
    EXPECT_EQ(before->size() + after->size() + made->size(), 400u);
}

// How to reach a screen from a start with `overrides`: taps through the hit test, as a child
// would, then the corner menu of `cornerMenuOf` slid out when set.
struct ScreenCase {
    const char* name;
    std::vector<std::string> taps;
    const char* cornerMenuOf = nullptr;
    std::vector<std::string> overrides = {};
};

const std::vector<std::string> kToToppings = {"MainMenuPanel/PlayButton", "Shapes/1", "ColorGrid1/1"};

std::vector<std::string> toToppingsThen(std::vector<std::string> more) {
    std::vector<std::string> taps = kToToppings;
    taps.insert(taps.end(), more.begin(), more.end());
    return taps;
}

void PrintTo(const ScreenCase& screen, std::ostream* out) {
    *out << screen.name;
}

class IdleFrameAllocationTest : public testing::ScreensFixture,
                                public ::testing::WithParamInterface<ScreenCase> {
  protected:
    // What a finger could touch now: the centre of every active button, two corners and the
    // centre of the screen.
    std::vector<engine::Vec2> touchPoints() const {
        std::vector<engine::Vec2> points = {{-355, 635}, {355, -635}, {0, 0}};
        for (const auto& root : scene->roots()) {
            if (!root->activeInHierarchy()) {
                continue;
            }
            for (const engine::Button* button : root->getComponentsInChildren<engine::Button>()) {
                points.push_back(engine::designCentreOf(button->object()));
            }
        }
        return points;
    }
};

TEST_P(IdleFrameAllocationTest, AnIdleFrameItsDrawListAndItsHitTestsAllocateNothing) {
    // The hint hand, which comes after some seconds without input, stays away for these.
    std::vector<std::string> overrides = GetParam().overrides;
    overrides.push_back("game.hintIdleSeconds=3600");
    startGame(overrides);
    // The hub's start-up, the ad networks' start and their first video are behind us.
    stepSeconds(10);
    for (const std::string& path : GetParam().taps) {
        ASSERT_NO_FATAL_FAILURE(tap(path));
        stepSeconds(1);
    }
    if (GetParam().cornerMenuOf != nullptr) {
        ASSERT_NO_FATAL_FAILURE(openCornerMenu(GetParam().cornerMenuOf));
    }
    stepSeconds(5);

    engine::DrawList list;
    const std::vector<engine::Vec2> points = touchPoints();
    // One of each first, as a frame before would have: first-use lookups are no idle work.
    step();
    engine::buildDrawList(*scene, list);
    for (const engine::Vec2 point : points) {
        engine::findTouchTarget(*scene, point);
    }
    const std::size_t drawn = list.commands().size();
    const std::size_t logged = log.entries().size();

    // Ten seconds: long enough for the ad networks' polls, the hub's timers and the screens'
    // looping animations to come round.
    constexpr int kFrames = 600;
    const std::size_t inFrames = allocationsIn([&] {
        for (int i = 0; i < kFrames; ++i) {
            step();
        }
    });
    const std::size_t inDrawLists = allocationsIn([&] {
        for (int i = 0; i < kFrames; ++i) {
            engine::buildDrawList(*scene, list);
        }
    });
    std::size_t hits = 0;
    const std::size_t inHitTests = allocationsIn([&] {
        for (const engine::Vec2 point : points) {
            hits += engine::findTouchTarget(*scene, point).button != nullptr ? 1 : 0;
        }
    });

    EXPECT_EQ(inFrames, 0u) << "in " << kFrames << " idle frames";
    EXPECT_EQ(inDrawLists, 0u) << "in " << kFrames << " builds of a draw list of " << drawn << " commands";
    EXPECT_EQ(inHitTests, 0u) << "in " << points.size() << " hit tests";
    EXPECT_EQ(list.commands().size(), drawn) << "the screen is unchanged";
    EXPECT_GT(hits, 0u) << "the hit tests touched buttons";
    EXPECT_EQ(log.entries().size(), logged) << "an idle frame logs nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, IdleFrameAllocationTest,
    ::testing::Values(
        ScreenCase{"MainMenu", {}}, ScreenCase{"Shapes", {"MainMenuPanel/PlayButton"}},
        ScreenCase{"Colours", {"MainMenuPanel/PlayButton", "Shapes/1"}},
        ScreenCase{"ToppingsFirstSet", kToToppings},
        ScreenCase{"ToppingsSecondSet", toToppingsThen({"BurgersGrid/Grid/1", "NextButton1"})},
        ScreenCase{"CornerMenuOpen", kToToppings, "ToppingsScene"},
        ScreenCase{"DiagnosticLogShown", {"QVLogButton"}, nullptr, {"app.developmentMode=true"}},
        ScreenCase{"FinishedBox", toToppingsThen({"BurgersGrid/Grid/1", "NextButton1", "NextButton2"})}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) {
        return testing_support::testName(info.param.name);
    });

}  // namespace
}  // namespace tiffinora
