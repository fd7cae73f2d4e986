/*
 * Builds small scenes of buttons, panels, scroll views and pictures and asks findTouchTarget which
 * of them a design-space point belongs to. The answer carries a button, an object and a scroll
 * view, and the tests read these to tell a hit, a blocked touch and a complete miss apart. Depth
 * and creation order decide among overlapping widgets, clipping panels cut off what lies outside
 * their regions, and widgets that cannot respond are passed over. Nothing is pressed here; each
 * test arranges the scene and then queries it directly.
 */
#include "platform/ui/touch_target.h"

#include "platform/ui/design_screen.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite_image.h"
#include "tests/support/test_name.h"
#include "tests/support/ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;

class HitTestTest : public UiFixture {};

struct DepthCase {
    int firstDepth;
    int secondDepth;
    const char* expected;
};

class HitTestDepthTest : public UiFixture, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(HitTestDepthTest, TheTopmostOfTwoOverlappingButtonsTakesTheTouch) {
    Button& first = makeButton("First", {0, 0});
    Button& second = makeButton("Second", {30, 0});
    first.depth = GetParam().firstDepth;
    second.depth = GetParam().secondDepth;
    // The point lies 20 right of First's centre and 10 left of Second's, so both buttons cover it
    // and only depth or child order can decide.
    const TouchTarget hit = findTouchTarget(*scene, {20, 0});
    ASSERT_NE(hit.button, nullptr);
    EXPECT_EQ(hit.button->object().name(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, HitTestDepthTest,
    ::testing::Values(DepthCase{0, 0, "Second"},  // equal depth: the later child is on top
                      DepthCase{1, 0, "First"}, DepthCase{0, 1, "Second"}, DepthCase{-3, -5, "First"}),
    [](const ::testing::TestParamInfo<DepthCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and a depth
        // such as -3 brings in a minus sign, so the text goes through testName first.
        return testing_support::testName("First" + std::to_string(info.param.firstDepth) + "Second" +
                                         std::to_string(info.param.secondDepth));
    });

TEST_F(HitTestTest, DepthOrdersWholeSubtreesAmongSiblings) {
    SceneObject& high = scene->createObject("High");
    // With clipping off on both panels, their regions cannot reject the point, which leaves the
    // order of the two subtrees as the deciding factor.
    high.addComponent<Panel>().clipping = false;
    high.getComponent<Panel>()->depth = 10;
    SceneObject& low = scene->createObject("Low");
    low.addComponent<Panel>().clipping = false;
    makeButton("UnderHigh", {0, 0}, {100, 100}, &high);
    // InLow is created later and has the larger depth of its own, so it would win if buttons were
    // compared directly instead of through the siblings High and Low.
    Button& inLow = makeButton("InLow", {0, 0}, {100, 100}, &low);
    inLow.depth = 100;  // deep inside a lower subtree: still below everything of High
    EXPECT_EQ(findTouchTarget(*scene, {0, 0}).button->object().name(), "UnderHigh");
}

TEST_F(HitTestTest, AButtonOutsideItsScrollViewsClippedRegionCannotBeHit) {
    SceneObject& view = scene->createObject("ScrollView");
    view.addComponent<Panel>().size = {200, 200};
    view.addComponent<ScrollView>();
    Button& inside = makeButton("Inside", {50, 0}, {80, 80}, &view);
    // The region reaches from x -100 to 100, while this button covers 260 to 340 and so starts out
    // wholly clipped.
    Button& outside = makeButton("Outside", {300, 0}, {80, 80}, &view);

    EXPECT_EQ(findTouchTarget(*scene, {50, 0}).button, &inside);
    const TouchTarget missed = findTouchTarget(*scene, {300, 0});
    EXPECT_EQ(missed.button, nullptr);
    // The object is empty as well: a clipped button does not even block the touch as a widget.
    EXPECT_EQ(missed.object, nullptr);

    // Scrolled into the region, the far button is touchable and the near one is not.
    view.getComponent<Panel>()->moveContentTo({-250, 0, 0});
    // Moving the content by -250 puts Outside at 300 - 250 = 50 and Inside at 50 - 250 = -200,
    // while the clipped region stays where it was on the screen.
    EXPECT_EQ(findTouchTarget(*scene, {50, 0}).button, &outside);
    EXPECT_EQ(findTouchTarget(*scene, {-200, 0}).button, nullptr);
    EXPECT_EQ(findTouchTarget(*scene, {50, 0}).scrollView, view.getComponent<ScrollView>());
}

TEST_F(HitTestTest, ClippingOfNestedPanelsIntersects) {
    SceneObject& outer = scene->createObject("Outer");
    outer.addComponent<Panel>().size = {400, 100};
    SceneObject& inner = scene->createObject("Inner", &outer);
    inner.addComponent<Panel>().size = {100, 400};
    // The button is large enough to cover all three points, so a miss can only come from clipping.
    // The two regions share x -50 to 50 and y -50 to 50; (150, 0) is still inside Outer, and (0,
    // 150) is still inside Inner.
    Button& button = makeButton("B", {0, 0}, {400, 400}, &inner);
    EXPECT_EQ(findTouchTarget(*scene, {0, 0}).button, &button);
    EXPECT_EQ(findTouchTarget(*scene, {150, 0}).button, nullptr) << "outside the inner panel";
    EXPECT_EQ(findTouchTarget(*scene, {0, 150}).button, nullptr) << "outside the outer panel";
}

TEST_F(HitTestTest, NonInteractableDisabledAndInactiveButtonsLetTheTouchThrough) {
    Button& below = makeButton("Below", {0, 0});
    Button& above = makeButton("Above", {0, 0});
    // Each of the three switches is put back before the next one is tried, so every check depends
    // on a single cause.
    above.interactable = false;
    EXPECT_EQ(findTouchTarget(*scene, {0, 0}).button, &below);
    above.interactable = true;
    above.setEnabled(false);
    EXPECT_EQ(findTouchTarget(*scene, {0, 0}).button, &below);
    above.setEnabled(true);
    above.object().setActive(false);
    EXPECT_EQ(findTouchTarget(*scene, {0, 0}).button, &below);
    above.object().setActive(true);
    // With everything restored Above wins again, which shows that it really was on top during the
    // checks before.
    EXPECT_EQ(findTouchTarget(*scene, {0, 0}).button, &above);
}

TEST_F(HitTestTest, AShieldingWidgetOnTopTakesTheTouchWithoutAButton) {
    makeButton("Below", {0, 0});
    SceneObject& popup = scene->createObject("PopupBackground");
    auto& background = popup.addComponent<SpriteImage>();
    background.size = kDesignScreen.size();
    EXPECT_NE(findTouchTarget(*scene, {0, 0}).button, nullptr) << "a plain picture does not catch taps";
    background.raycastTarget = true;
    const TouchTarget hit = findTouchTarget(*scene, {0, 0});
    // A null button with a set object means that the touch was caught by something that cannot be
    // clicked, unlike a miss, where both are null.
    EXPECT_EQ(hit.button, nullptr);
    EXPECT_EQ(hit.object, &popup);
}

TEST_F(HitTestTest, TurnedAndScaledButtonsAreHitWhereTheyAreDrawn) {
    Button& button = makeButton("Bar", {100, 0}, {200, 20});
    button.object().transform().setLocalRotation(Quat::euler(0, 0, 90));
    button.object().transform().setLocalScale({2, 1, 1});
    // Turned upright and stretched to 400 long: reaches 200 up and down from its centre.
    EXPECT_EQ(findTouchTarget(*scene, {100, 190}).button, &button);
    // The upright bar is only 20 wide, from x 90 to 110. Without the turn it would have reached
    // beyond x 200 and covered this point.
    EXPECT_EQ(findTouchTarget(*scene, {150, 0}).button, nullptr);
    // Turning and scaling happen about the button's centre, so that stays at (100, 0); the
    // tolerance allows for rounding in the rotation.
    const Vec2 centre = designCentreOf(button.object());
    EXPECT_NEAR(centre.x, 100, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
}

}  // namespace
}  // namespace engine
