// Sections, in order (each begins with a "// --- name ---" line):
//   fixture           a pager that turns, buttons in rows
//   moving the focus  reading order, arrows, keys and fingers, pop-ups, buttons that go
//   paged content     hidden cells, page turns
//   drawing           the outline

#include "platform/ui/keyboard_focus.h"

#include <string>
#include <vector>

#include "platform/ui/design_screen.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/focus_navigation.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite_image.h"
#include "tests/support/ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;

constexpr NavigationKey kLeft = NavigationKey::Left;
constexpr NavigationKey kRight = NavigationKey::Right;
constexpr NavigationKey kUp = NavigationKey::Up;
constexpr NavigationKey kDown = NavigationKey::Down;

// Shows the cells of its object's children one page of `perPage` at a time by moving the
// object, as a pager does; counts what it was asked.

// --- fixture ---------------------------------------------------------------------------------

class FakePager : public Cloneable<FakePager>, public FocusScroller {
  public:
    int perPage = 2;
    // Must equal the spacing of the cells for a turn to bring the next ones into the clip. At 0
    // the page number changes but nothing moves.
    float cellWidth = 120;
    int page = 0;
    // Counts each call, including those whose target is not found.
    int asked = 0;

    // Looks for the target among the direct children only. A hit sets the page and moves the
    // object at once, and returns true even if the page stays the same; a miss returns false and
    // changes nothing but the count.
    bool scrollIntoView(const SceneObject& target) override {
        ++asked;
        for (std::size_t i = 0; i < object().childCount(); ++i) {
            if (object().child(i) == &target) {
                // Integer division: with two per page, children 2 and 3 give page 1 and an x of
                // -240.
                page = static_cast<int>(i) / perPage;
                object().transform().setLocalPosition(
                    {-cellWidth * static_cast<float>(page * perPage), 0, 0});
                return true;
            }
        }
        return false;
    }
};

// A scene with the keyboard focus on a root drawn above the rest.
class KeyboardFocusTest : public UiFixture {
  protected:
    KeyboardFocusTest() {
        focus = &scene->createObject("Focus").addComponent<KeyboardFocus>();
        // Above the depths used by the tests' own objects, such as the pop-up's shield at 10.
        focus->depth = 1000;
    }

    // Sends down and up within a single frame, so a test can never see the key held. Use key() for
    // that.
    void press(NavigationKey key) {
        FrameInput frame;
        frame.keys = {{key, true}, {key, false}};
        step(1, frame);
    }
    void keys(std::initializer_list<NavigationKey> sequence) {
        for (const NavigationKey key : sequence) {
            press(key);
        }
    }
    // Sends one edge only; the key counts as held until a second call passes false.
    void key(NavigationKey key, bool down) {
        FrameInput frame;
        frame.keys = {{key, down}};
        step(1, frame);
    }
    // Returns an empty name when nothing is focused, so a lost focus fails the comparison instead
    // of dereferencing null.
    std::string focusedName() const {
        const Button* button = focus->focused();
        return button != nullptr ? button->object().name() : "";
    }
    // A 3 x 3 grid of 100 x 100 buttons 150 apart, "r0c0" top left.
    void makeGrid() {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Row 0 gets y 150 and row 2 gets -150, because y grows upwards; column 0 is at x
                // -150.
                makeButton("r" + std::to_string(row) + "c" + std::to_string(column),
                           {static_cast<float>(column - 1) * 150, static_cast<float>(1 - row) * 150});
            }
        }
    }

    KeyboardFocus* focus = nullptr;
};

// --- moving the focus ------------------------------------------------------------------------

TEST_F(KeyboardFocusTest, ReadingOrderIsTopToBottomThenLeftToRightWithSlightlyUnevenRows) {
    // The top two differ by 10 in y yet count as one row, so x decides and left-low comes first
    // although it is lower. The bottom pair, at -200 and -190, works the same way. Creation order
    // differs from the expected order on purpose of the check.
    makeButton("right-high", {200, 305});
    makeButton("left-low", {-200, 295});
    makeButton("below", {0, 100}, {300, 60});
    makeButton("bottom-right", {150, -200});
    makeButton("bottom-left", {-150, -190});
    step();
    std::vector<std::string> names;
    for (const FocusTarget& target : focusTargets(*scene)) {
        names.push_back(target.button->object().name());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"left-low", "right-high", "below", "bottom-left", "bottom-right"}));
}

TEST_F(KeyboardFocusTest, ArrowsGoToTheNearestNeighbourThatWayAndStopAtTheEdge) {
    makeGrid();
    step();
    struct Case {
        std::vector<NavigationKey> keys;
        std::string focused;
    };
    // Keys are pressed from r0c0. Down, right, up passes r1c0 and r1c1 to end on r0c1; a third
    // right at r0c2 has nowhere to go and must leave the focus there.
    const Case cases[] = {
        {{}, "r0c0"},
        {{kRight}, "r0c1"},
        {{kRight, kRight, kRight}, "r0c2"},
        {{kDown, kDown}, "r2c0"},
        {{kRight, kDown, kLeft}, "r1c0"},
        {{kDown, kRight, kUp}, "r0c1"},
        {{kLeft, kUp}, "r0c0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused);
        focus->hide();
        press(kDown);  // shows the focus on the first button
        for (const NavigationKey key : c.keys) {
            press(key);
        }
        EXPECT_EQ(focusedName(), c.focused);
        // Back to the start for the next case.
        keys({kUp, kUp, kLeft, kLeft});
    }
}

TEST_F(KeyboardFocusTest, AButtonInLineWinsOverANearerOneOffToTheSide) {
    makeButton("from", {-300, 500});
    makeButton("in-line", {300, 500});
    makeButton("diagonal", {-100, 300});
    step();
    // Only shows the focus, on the first button in reading order; the next press is the first that
    // moves it.
    press(kRight);
    ASSERT_EQ(focusedName(), "from");
    // The button in line is 600 away and the diagonal one only about 283, so plain distance would
    // pick the wrong one.
    press(kRight);
    EXPECT_EQ(focusedName(), "in-line");
    // With nothing in line the nearest off to the side is taken.
    press(kDown);
    EXPECT_EQ(focusedName(), "diagonal");
}

TEST_F(KeyboardFocusTest, TheFirstKeyOnlyShowsTheFocusAndPressClicksWhenItComesUp) {
    Button& first = makeButton("first", {-100, 0});
    Button& second = makeButton("second", {100, 0});
    step();
    EXPECT_EQ(focus->focused(), nullptr);
    press(NavigationKey::Press);
    EXPECT_EQ(focus->focused(), &first);
    EXPECT_EQ(probeOf(first).clicks, 0) << "the first key shows the focus only";

    // Down and up go in separate frames here, so the pressed state in between can be checked: the
    // click belongs to the release.
    key(NavigationKey::Press, true);
    EXPECT_TRUE(first.isPressed());
    EXPECT_EQ(probeOf(first).clicks, 0);
    key(NavigationKey::Press, false);
    EXPECT_FALSE(first.isPressed());
    EXPECT_EQ(probeOf(first).clicks, 1);
    // A single pair shows that the earlier Press, which revealed the focus, never reached the
    // button as a press.
    EXPECT_EQ(probeOf(first).presses, (std::vector<bool>{true, false}));

    // Moving away while Press is held lets go without a click.
    key(NavigationKey::Press, true);
    press(kRight);
    // The focus is on second by now, and the release must not click that button either.
    key(NavigationKey::Press, false);
    EXPECT_EQ(focus->focused(), &second);
    EXPECT_EQ(probeOf(first).clicks, 1);
    EXPECT_EQ(probeOf(second).clicks, 0);
    EXPECT_FALSE(first.isPressed());
}

TEST_F(KeyboardFocusTest, AFingerHidesTheFocusAndTheNextKeyShowsItWhereItWas) {
    makeButton("first", {-100, 0});
    Button& second = makeButton("second", {100, 0});
    makeButton("elsewhere", {0, -400});
    step();
    keys({kRight, kRight});
    ASSERT_EQ(focus->focused(), &second);
    // The touch lands on a third button, so the focus returning to second shows that it was
    // remembered, not taken from the finger.
    pointer(PointerPhase::Down, {0, -400});
    pointer(PointerPhase::Up, {0, -400});
    EXPECT_FALSE(focus->isShown());
    EXPECT_EQ(focus->focused(), nullptr);
    // A key that shows the focus does not move it as well; otherwise this one would end on first.
    press(kLeft);
    EXPECT_EQ(focus->focused(), &second);
}

TEST_F(KeyboardFocusTest, AModalPopUpKeepsTheFocusAndTheCoveredButtonGetsItBack) {
    makeButton("left", {-200, 0});
    Button& right = makeButton("right", {200, 0});
    SceneObject& popUp = scene->createObject("PopUp");
    auto& shield = popUp.addComponent<SpriteImage>();
    // The shield covers the whole design screen, catches raycasts and lies above left and right,
    // which makes them unreachable. The pop-up's own buttons are its children and stay reachable.
    shield.size = kDesignScreen.size();
    shield.raycastTarget = true;
    shield.depth = 10;
    Button& ok = makeButton("ok", {0, -300}, {100, 100}, &popUp);
    Button& cancel = makeButton("cancel", {0, -450}, {100, 100}, &popUp);
    // Starts closed, so the first keys can only find the two buttons outside.
    popUp.setActive(false);
    step();
    keys({kRight, kRight});
    ASSERT_EQ(focus->focused(), &right);

    popUp.setActive(true);
    step();
    EXPECT_EQ(focus->focused(), &ok) << "the covered button cannot keep it";
    // Several of these point towards the covered buttons, which lie higher at y 0. The two downs
    // at the end settle on cancel, the lowest.
    for (const NavigationKey key : {kUp, kLeft, kRight, kDown, kDown}) {
        press(key);
        EXPECT_TRUE(focus->focused() == &ok || focus->focused() == &cancel) << focusedName();
    }
    EXPECT_EQ(focus->focused(), &cancel);

    popUp.setActive(false);
    step();
    // Right, not left, gets the focus: it goes back to the button that had it, not to the first in
    // reading order.
    EXPECT_EQ(focus->focused(), &right);
}

TEST_F(KeyboardFocusTest, WhenItsButtonGoesTheFocusGoesToTheFirstInReadingOrder) {
    Button& first = makeButton("first", {0, 300});
    Button& second = makeButton("second", {0, 0});
    step();
    keys({kDown, kDown});
    ASSERT_EQ(focus->focused(), &second);
    // A button that is still there but not interactable loses the focus just as a destroyed one
    // would.
    second.interactable = false;
    step();
    EXPECT_EQ(focus->focused(), &first);
    // Second is still not interactable, so destroying first leaves no candidate and the focus must
    // become null.
    scene->destroy(first.object());
    step(2);
    EXPECT_EQ(focus->focused(), nullptr);
}

// Four cells of 100 in a clip two cells wide, with a button after the clip.

// --- paged content ---------------------------------------------------------------------------

class PagedFocusTest : public KeyboardFocusTest {
  protected:
    PagedFocusTest() {
        SceneObject& view = scene->createObject("View");
        auto& clip = view.addComponent<Panel>();
        clip.size = {240, 120};
        // With the pivot at the middle of the left edge, the clip runs from x -300 to -60.
        clip.pivot = {0, 0.5f};
        view.transform().setLocalPosition({-300, 0, 0});
        view.addComponent<ScrollView>();
        content = &scene->createObject("Content", &view);
        pager = &content->addComponent<FakePager>();
        for (int i = 0; i < 4; ++i) {
            // On screen the centres are -240, -120, 0 and 120, so cells 0 and 1 lie inside the
            // clip and 2 and 3 outside. The step of 120 matches the pager's cellWidth: turning a
            // page shifts the content by 240, exactly the clip's width.
            cells.push_back(&makeButton("cell" + std::to_string(i), {60 + 120 * static_cast<float>(i), 0},
                                        {100, 100}, content));
        }
        after = &makeButton("after", {200, 0});
        step();
    }

    SceneObject* content = nullptr;
    FakePager* pager = nullptr;
    // The index here equals the index among content's children, from which the pager works out the
    // page.
    std::vector<Button*> cells;
    Button* after = nullptr;
};

TEST_F(PagedFocusTest, HiddenCellsAreNotReachable) {
    EXPECT_TRUE(isReachable(*scene, *cells[1]));
    EXPECT_FALSE(isReachable(*scene, *cells[2]));
    std::vector<std::string> reachable;
    // The list also holds targets that cannot be reached, marked by a flag, so the test has to
    // filter them.
    for (const FocusTarget& target : focusTargets(*scene)) {
        if (target.reachable) {
            reachable.push_back(target.button->object().name());
        }
    }
    EXPECT_EQ(reachable, (std::vector<std::string>{"cell0", "cell1", "after"}));
}

TEST_F(PagedFocusTest, MovingPastThePageEdgeTurnsThePageBeforeLeavingTheContent) {
    keys({kRight, kRight});
    ASSERT_EQ(focus->focused(), cells[1]);
    press(kRight);
    // The move from cell 0 to cell 1 stayed inside the clip and did not ask the pager; only the
    // hidden cell 2 did.
    EXPECT_EQ(pager->asked, 1);
    EXPECT_EQ(pager->page, 1);
    EXPECT_EQ(focus->focused(), cells[2]);
    EXPECT_TRUE(isReachable(*scene, *cells[2]));
    press(kRight);
    EXPECT_EQ(focus->focused(), cells[3]);
    press(kRight);
    EXPECT_EQ(focus->focused(), after) << "past the last cell the focus leaves the content";
    press(kLeft);
    EXPECT_EQ(focus->focused(), cells[3]);
    // The first left goes to cell 2; the second finds cell 1 hidden on page 0 and has the page
    // turned back.
    keys({kLeft, kLeft});
    EXPECT_EQ(pager->page, 0);
    EXPECT_EQ(focus->focused(), cells[1]);
}

TEST_F(PagedFocusTest, AHiddenCellSlidingIntoViewKeepsTheFocus) {
    // This pager moves nothing at once: the cell stays hidden for a while.
    pager->cellWidth = 0;
    keys({kRight, kRight, kRight});
    EXPECT_EQ(focus->focused(), cells[2]);
    // Cell 2 is still clipped during these frames. If being hidden alone cost it the focus, the
    // focus would fall back to a reachable button.
    step(3);
    EXPECT_EQ(focus->focused(), cells[2]);
}

TEST_F(PagedFocusTest, WithoutAPagerTheFocusSkipsWhatTheClipHides) {
    // Removes the component only; the content and its cells stay.
    scene->destroy(*pager);
    step();
    // Shows cell 0, then goes to cell 1, then past the hidden cells 2 and 3, although cell 2 is
    // nearer than the button after the clip.
    keys({kRight, kRight, kRight});
    EXPECT_EQ(focus->focused(), after);
}

// --- drawing ---------------------------------------------------------------------------------

TEST_F(KeyboardFocusTest, TheOutlineIsDrawnAroundTheFocusedButtonAboveEverythingOnlyWhileShown) {
    makeButton("button", {100, 50}, {200, 80});
    step();
    DrawList list;
    // The button draws nothing itself, so the commands counted further down belong to the outline
    // alone.
    buildDrawList(*scene, list);
    EXPECT_TRUE(list.commands().empty()) << "nothing is drawn before a key";
    press(kDown);
    buildDrawList(*scene, list);
    ASSERT_EQ(list.commands().size(), 8u) << "four bars and their border";
    // Starts inside out, so that the first rectangle united with it sets all four edges.
    Rect bounds = {1e9f, 1e9f, -1e9f, -1e9f};
    for (const DrawCommand& command : list.commands()) {
        EXPECT_EQ(command.queue, focus->renderQueue);
        // Turns centre and size into edges. This ignores the command's angle, which is fine for an
        // unrotated button.
        bounds = bounds.unite({command.centre.x - command.size.x / 2, command.centre.y - command.size.y / 2,
                               command.centre.x + command.size.x / 2, command.centre.y + command.size.y / 2});
    }
    // The three widths stack outwards on each side. The button at 100, 50 measures 200 x 80, so
    // its own edges are 0 to 200 and 10 to 90.
    const float out = focus->margin + focus->thickness + focus->shadowWidth;
    EXPECT_FLOAT_EQ(bounds.xMin, 0 - out);
    EXPECT_FLOAT_EQ(bounds.xMax, 200 + out);
    EXPECT_FLOAT_EQ(bounds.yMin, 10 - out);
    EXPECT_FLOAT_EQ(bounds.yMax, 90 + out);
    pointer(PointerPhase::Down, {-300, -500});
    // Cleared first so that commands from the previous build cannot be counted.
    list.clear();
    buildDrawList(*scene, list);
    EXPECT_TRUE(list.commands().empty());
}

}  // namespace
}  // namespace engine
