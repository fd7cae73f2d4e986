/*
 * Sends pointer and wheel events through the input handling, frame by frame, and watches what
 * buttons, scroll views and draggable objects make of them. A touch begins as a press on a button;
 * a move beyond input.dragThreshold ends that press and hands the movement to the scroll view
 * around it, whereas a button with a DragObject keeps its press but loses its click. A release
 * clicks only when the press is still alive and the finger is over the button. Probes on the
 * buttons record presses and clicks, and the scroll tests read how far the panel or its content
 * has moved. Later tests cover gliding, springing back, the wheel and a view that follows growing
 * content.
 */
#include "platform/ui/ui_input.h"

#include "platform/ui/drag_object.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite_image.h"
#include "tests/support/ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;

// A horizontal scroll view of 300 x 200 at the centre holding a row of wide content and a
// button at its centre.
class UiInputTest : public UiFixture {
  protected:
    UiInputTest() {
        view = &scene->createObject("ScrollView");
        view->addComponent<Panel>().size = {300, 200};
        scroll = &view->addComponent<ScrollView>();
        auto& content = scene->createObject("Content", view).addComponent<SpriteImage>();
        // With the pivot on the left edge at x -150, the content covers -150 to 1050 while the
        // region covers -150 to 150. The left edges meet at the start, and 1200 - 300 = 900 units
        // are left to scroll.
        content.pivot = {0, 0.5f};
        content.size = {1200, 200};
        content.object().transform().setLocalPosition({-150, 0, 0});
        button = &makeButton("Item", {0, 0}, {100, 100}, view);
    }
    // Scrolling moves the view's own transform, so this is the distance scrolled, negative once
    // the content has gone left.
    float panelX() const { return view->transform().localPosition().x; }

    SceneObject* view = nullptr;
    ScrollView* scroll = nullptr;
    Button* button = nullptr;
};

TEST_F(UiInputTest, ATapClicksOnceAndTellsThePressBeginAndEnd) {
    tap({10, 10});
    EXPECT_EQ(probeOf(*button).clicks, 1);
    EXPECT_EQ(probeOf(*button).presses, (std::vector<bool>{true, false}));
}

TEST_F(UiInputTest, AMoveWithinTheThresholdStillClicks) {
    // Taken from the threshold itself, so the move stays just below it whatever value the input is
    // set to.
    drag({0, 0}, {input.dragThreshold - 2, 0});
    EXPECT_EQ(probeOf(*button).clicks, 1);
    EXPECT_EQ(panelX(), 0) << "no drag began";
}

TEST_F(UiInputTest, ADragPastTheThresholdCancelsThePressAndScrollsInstead) {
    // Without the restriction, no pull towards the content's ends can mix into the positions
    // checked below.
    scroll->restrictWithinPanel = false;
    pointer(PointerPhase::Down, {0, 0});
    EXPECT_TRUE(button->isPressed());
    // Goes 8 units beyond the threshold whatever its value; the 5 in y would appear in the panel's
    // position if a horizontal view let it through.
    pointer(PointerPhase::Move, {-input.dragThreshold - 8, 5});
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(probeOf(*button).presses, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(panelX(), -input.dragThreshold - 8) << "the content follows the whole way";
    EXPECT_EQ(view->transform().localPosition().y, 0) << "a horizontal view moves along x only";
    pointer(PointerPhase::Move, {-100, 5});
    EXPECT_FLOAT_EQ(panelX(), -100);
    // Coming back over the button and letting go there does not click it.
    pointer(PointerPhase::Move, {0, 0});
    pointer(PointerPhase::Up, {0, 0});
    EXPECT_EQ(probeOf(*button).clicks, 0);
    // Still just the first begin and end: coming back over the button does not start a second
    // press.
    EXPECT_EQ(probeOf(*button).presses.size(), 2u);
}

TEST_F(UiInputTest, ReleasingAwayFromTheButtonDoesNotClick) {
    pointer(PointerPhase::Down, {0, 0});
    // Outside the scroll view: no drag moves anything, but the finger left the button.
    input.dragThreshold = 1000;
    // The move of 300 stays below the threshold of 1000, so no drag ends the press, and only the
    // place of the release can prevent the click.
    pointer(PointerPhase::Up, {0, 300});
    EXPECT_EQ(probeOf(*button).clicks, 0);
    EXPECT_EQ(probeOf(*button).presses, (std::vector<bool>{true, false}));
}

TEST_F(UiInputTest, AFlungViewGlidesOnAndComesToRest) {
    scroll->restrictWithinPanel = false;
    drag({100, 0}, {-20, 0}, 3);  // 40 units a frame
    const float released = panelX();
    // No pointer event is sent in this frame, so any further movement comes from the speed the
    // view had at the release.
    step(1);
    const float afterOne = panelX();
    EXPECT_LT(afterOne, released) << "keeps moving after the release";
    step(300);
    const float rest = panelX();
    // The two positions are compared exactly, so the glide has to end completely and not merely
    // become very slow.
    step(10);
    EXPECT_EQ(panelX(), rest) << "and stops";
    EXPECT_LT(rest, afterOne);
    EXPECT_FALSE(scroll->isMoving());
}

TEST_F(UiInputTest, DraggingPastTheEndSpringsBackInsideTheContent) {
    // The content's left edge pulled 200 right of the region's, then let go of.
    pointer(PointerPhase::Down, {0, 0});
    pointer(PointerPhase::Move, {100, 0});
    pointer(PointerPhase::Move, {200, 0});
    // While the finger is down the content follows even past its end; the restriction, left on
    // here, acts after the release.
    EXPECT_FLOAT_EQ(panelX(), 200);
    pointer(PointerPhase::Up, {200, 0});
    step(240);
    EXPECT_NEAR(panelX(), 0, 0.01) << "the left edges line up again";
    // The clip offset has to return together with the panel, or the visible region would no longer
    // lie where the view began.
    EXPECT_NEAR(view->getComponent<Panel>()->clipOffset.x, 0, 0.01);
}

TEST_F(UiInputTest, TouchesOnEmptyScrollViewSpaceDragIt) {
    scroll->restrictWithinPanel = false;
    // The point is beside the button, which ends at x 50, but inside the region of 300 x 200. The
    // move from x 100 to 40 gives the -60 below.
    pointer(PointerPhase::Down, {100, -80});
    pointer(PointerPhase::Move, {40, -80});
    EXPECT_FLOAT_EQ(panelX(), -60);
}

TEST_F(UiInputTest, ADraggedObjectFollowsTheFingerAndKeepsItsPress) {
    // At y -400 the button lies well below the scroll view, whose region ends at y -100, so the
    // view takes no part in the drag.
    Button& tool = makeButton("Tool", {0, -400});
    tool.object().addComponent<DragObject>();
    pointer(PointerPhase::Down, {0, -400});
    pointer(PointerPhase::Move, {50, -380});
    pointer(PointerPhase::Move, {80, -300});
    EXPECT_TRUE(tool.isPressed());
    EXPECT_EQ(tool.object().transform().localPosition(), (Vec3{80, -300, 0}));
    // The tool has moved along and is still under the finger, so the click is withheld because of
    // the drag and not because of the place.
    pointer(PointerPhase::Up, {80, -300});
    EXPECT_EQ(probeOf(tool).presses, (std::vector<bool>{true, false}));
    EXPECT_EQ(probeOf(tool).clicks, 0) << "a drag is not a tap";
}

TEST_F(UiInputTest, TwoFingersPressTwoButtonsAtOnce) {
    Button& other = makeButton("Other", {0, -400});
    FrameInput frame;
    // Both fingers go down in the same frame and are told apart by the last number, 1 and 2.
    frame.pointer = {{PointerPhase::Down, {0, 0}, 1}, {PointerPhase::Down, {0, -400}, 2}};
    step(1, frame);
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(other.isPressed());
    // The new list replaces the two Down events. Finger 1 has no event in this frame and must
    // count as still held.
    frame.pointer = {{PointerPhase::Up, {0, -400}, 2}};
    step(1, frame);
    EXPECT_EQ(probeOf(other).clicks, 1);
    EXPECT_TRUE(button->isPressed());
}

TEST_F(UiInputTest, AButtonHiddenWhilePressedEndsItsPress) {
    pointer(PointerPhase::Down, {0, 0});
    button->object().setActive(false);
    // No frame is stepped after hiding the button, so the end of the press has to be reported by
    // the deactivation itself.
    EXPECT_EQ(probeOf(*button).presses, (std::vector<bool>{true, false}));
    pointer(PointerPhase::Up, {0, 0});
    EXPECT_EQ(probeOf(*button).clicks, 0);
}

TEST_F(UiInputTest, TheButtonShowsTheSpriteOfItsState) {
    auto& image = button->object().addComponent<SpriteImage>();
    button->normalSprite = "ui/normal";
    button->pressedSprite = "ui/pressed";
    button->disabledSprite = "ui/disabled";
    // The sprite names were assigned after the button had been created; a frame lets it show the
    // one for its current state.
    step(1);
    EXPECT_EQ(image.spriteName(), "ui/normal");
    pointer(PointerPhase::Down, {0, 0});
    EXPECT_EQ(image.spriteName(), "ui/pressed");
    pointer(PointerPhase::Up, {0, 0});
    EXPECT_EQ(image.spriteName(), "ui/normal");
    // A move with no finger down stands for a mouse resting over the button, which is what brings
    // about the hover state.
    pointer(PointerPhase::Move, {0, 0});
    EXPECT_EQ(button->state(), Button::State::Hover);
    EXPECT_EQ(image.spriteName(), "ui/normal") << "no hover sprite: the normal one";
    button->interactable = false;
    step(1);
    EXPECT_EQ(image.spriteName(), "ui/disabled");
}

TEST_F(UiInputTest, TheWheelScrollsTheViewUnderTheMouseAndStopsAtTheContentsEnds) {
    // Sends a single wheel event at the given point and runs one frame; positive notches turn to
    // the right.
    const auto turn = [&](Vec2 at, float notches) {
        FrameInput frame;
        frame.wheel.push_back({at, {notches, 0}});
        step(1, frame);
    };
    turn({0, 0}, 2);  // over the button: the view around it scrolls
    EXPECT_FLOAT_EQ(panelX(), -2 * input.wheelStep) << "turned right, the content moves left";
    // Far more notches than needed, so the view has to stop at its limit of 1200 - 300 = 900
    // units.
    turn({100, 0}, 100);
    EXPECT_FLOAT_EQ(panelX(), -900) << "its right edge meets the region's";
    turn({0, 400}, -1);
    EXPECT_FLOAT_EQ(panelX(), -900) << "beside the view the wheel moves nothing";
    turn({0, 0}, -100);
    EXPECT_FLOAT_EQ(panelX(), 0);
    EXPECT_EQ(probeOf(*button).clicks, 0);
}

// A vertical view whose content grows downwards from the region's top, as a log does.
TEST_F(UiInputTest, AViewFollowingItsEndKeepsItInViewUntilScrolledAway) {
    // The shared view lies in the same place and would compete for the drags, so it is hidden
    // first.
    view->setActive(false);
    SceneObject& logView = scene->createObject("Log");
    auto& clip = logView.addComponent<Panel>();
    clip.size = {300, 200};
    clip.raycastTarget = true;
    auto& log = logView.addComponent<ScrollView>();
    log.movement = ScrollView::Movement::Vertical;
    log.followEnd = true;
    auto& content = scene->createObject("Text", &logView).addComponent<SpriteImage>();
    // The pivot at the top, placed at y 100, lines the content up with the region's upper edge, so
    // a larger height extends it downwards only.
    content.pivot = {0.5f, 1};
    content.object().transform().setLocalPosition({0, 100, 0});
    content.size = {300, 50};
    const auto bottom = [&] { return content.screenRect().yMin; };
    step(2);
    EXPECT_FLOAT_EQ(content.screenRect().yMax, 100) << "smaller than the region: at its top";

    // With its top at 100 the content would now end at -400, so the view has to move it up by 300
    // to keep the end at -100.
    content.size.y = 500;
    step(2);
    EXPECT_FLOAT_EQ(bottom(), -100) << "grown, its end is kept at the region's bottom";
    // Dragged down (to what came first), it stays there as the content grows.
    drag({0, 0}, {0, -150});
    step(120);
    const float read = content.screenRect().yMax;
    // The drag of 150 has taken the end from -100 down to about -250 or lower, so it is clearly
    // out of view before the content grows.
    EXPECT_LT(bottom(), -100 - 100);
    content.size.y = 700;
    // The 200 units added must all go below: the top edge stays, so what is being read does not
    // jump.
    step(2);
    EXPECT_FLOAT_EQ(content.screenRect().yMax, read);
    // Brought back to the end, it follows again.
    drag({0, 0}, {0, 400});
    step(120);
    EXPECT_NEAR(bottom(), -100, 0.01);
    content.size.y = 900;
    step(2);
    EXPECT_NEAR(bottom(), -100, 0.01);
    // And it can be made to show its end at once.
    log.beginDrag();
    log.drag({0, -300});
    log.endDrag();
    // No frame runs between this call and the check, so the end has to be reached at once and not
    // by way of a spring.
    log.scrollToEnd();
    EXPECT_NEAR(bottom(), -100, 0.01);
}

}  // namespace
}  // namespace engine
