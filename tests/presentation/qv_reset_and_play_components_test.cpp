/*
 * Exercises a component that holds lists of scale, position, rotation and alpha tweens and
 * restarts them when its object becomes active. SetUp builds a panel with one child per kind of
 * motion and hands the tweens over, so the panel has already been enabled once when a test body
 * begins. The tests step time, hide and show the panel through setActive, and read the outcome
 * mostly from the children's transforms and image. Repeated, null and destroyed entries are
 * covered too, as is copying the panel.
 */
#include "presentation/qv_reset_and_play_components.h"

#include <gtest/gtest.h>

#include "platform/ui/sprite_image.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_rotation.h"
#include "platform/ui/tween_scale.h"
#include "tests/support/scene_fixture.h"

namespace tiffinora {
namespace {

using engine::Scene;
using engine::SceneObject;
using engine::Vec3;

// A panel that replays its entrance: a one-second scale, slide, turn and fade on its children.
class QVResetAndPlayComponentsTest : public engine::testing::SceneFixture {
  protected:
    void SetUp() override {
        scene->build([&](Scene& s) {
            panel = &s.createObject("Panel");
            SceneObject& pop = s.createObject("Pop", panel);
            scale = &pop.addComponent<engine::TweenScale>();
            scale->from = {0, 0, 0};
            scale->to = {1, 1, 1};
            SceneObject& slide = s.createObject("Slide", panel);
            position = &slide.addComponent<engine::TweenPosition>();
            position->from = {-300, 0, 0};
            position->to = {0, 0, 0};
            SceneObject& turn = s.createObject("Turn", panel);
            rotation = &turn.addComponent<engine::TweenRotation>();
            rotation->to = {0, 0, 90};
            SceneObject& fade = s.createObject("Fade", panel);
            image = &fade.addComponent<engine::SpriteImage>();
            alpha = &fade.addComponent<engine::TweenAlpha>();
            alpha->from = 0;
            alpha->to = 1;
            // Starts the tweens switched off, so one found enabled in a test was switched on by
            // the component.
            for (engine::Tweener* tween : tweens()) {
                tween->setEnabled(false);
            }
            // The lists are filled after addComponent yet take part in the first restart, so
            // enabling has to happen after these assignments.
            replay = &panel->addComponent<QVResetAndPlayComponents>();
            replay->tweenScaleComponents = {scale};
            replay->tweenPositionComponents = {position};
            replay->tweenRotationComponents = {rotation};
            replay->tweenAlphaComponents = {alpha};
        });
    }
    std::vector<engine::Tweener*> tweens() const { return {scale, position, rotation, alpha}; }
    float slideX() const { return position->object().transform().localPosition().x; }

    SceneObject* panel = nullptr;
    engine::TweenScale* scale = nullptr;
    engine::TweenPosition* position = nullptr;
    engine::TweenRotation* rotation = nullptr;
    engine::TweenAlpha* alpha = nullptr;
    engine::SpriteImage* image = nullptr;
    QVResetAndPlayComponents* replay = nullptr;
};

TEST_F(QVResetAndPlayComponentsTest, EnablingRestartsEveryListedTweenFromItsStart) {
    for (engine::Tweener* tween : tweens()) {
        EXPECT_TRUE(tween->enabled());
        EXPECT_TRUE(tween->playsForward());
        EXPECT_EQ(tween->tweenFactor(), 0.0f);
    }
    // No step has run yet, so the restart itself must apply the start values and not leave that to
    // the next update.
    EXPECT_EQ(scale->object().transform().localScale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(slideX(), -300.0f);
    EXPECT_EQ(image->alpha, 0.0f);
    // A tenth of a second past the one-second tweens lets them finish, so end values can be
    // compared exactly.
    stepSeconds(1.1);
    EXPECT_EQ(slideX(), 0.0f);
    EXPECT_NEAR(rotation->object().transform().localRotation().zDegrees(), 90, 1e-3);
    EXPECT_EQ(image->alpha, 1.0f);
}

TEST_F(QVResetAndPlayComponentsTest, ShowingThePanelAgainHalfWayJumpsBackToTheStart) {
    stepSeconds(0.5);
    ASSERT_NEAR(slideX(), -150.0f, 1.0f);
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_EQ(slideX(), -300.0f);
    EXPECT_EQ(position->tweenFactor(), 0.0f);
    stepSeconds(0.5);
    EXPECT_NEAR(slideX(), -150.0f, 1.0f) << "and plays forward again from the beginning";
}

TEST_F(QVResetAndPlayComponentsTest, ATweenLastPlayedBackwardsStartsFromItsStartForwards) {
    stepSeconds(1.1);
    // Running back from 0 for half a second leaves the slide near -150 and heading backwards, so
    // the restart has to correct both direction and position.
    position->playReverse();
    stepSeconds(0.5);
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_TRUE(position->playsForward());
    EXPECT_EQ(slideX(), -300.0f);
    stepSeconds(1.1);
    EXPECT_EQ(slideX(), 0.0f);
}

TEST_F(QVResetAndPlayComponentsTest, ListedTwiceMissingOrGoneEntriesAndEmptyListsAreHarmless) {
    stepSeconds(0.5);
    replay->tweenPositionComponents = {position, nullptr, position};
    replay->tweenScaleComponents.clear();
    replay->tweenRotationComponents.clear();
    // The alpha list is not cleared, so it still has an entry whose tween is gone when the panel
    // is shown again.
    scene->destroy(alpha->object());
    step();
    // The scale is about half way here, so both a restart to 0 and a jump to 1 would show up as a
    // difference.
    const Vec3 scaleBefore = scale->object().transform().localScale();
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_EQ(slideX(), -300.0f);
    EXPECT_EQ(scale->object().transform().localScale(), scaleBefore) << "an unlisted tween is left alone";
    stepSeconds(0.5);
    EXPECT_NEAR(slideX(), -150.0f, 1.0f) << "played forward from its start once";
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(QVResetAndPlayComponentsTest, ACopiedPanelRestartsItsOwnTweens) {
    stepSeconds(1.1);
    // The original stays inactive from here on with its slide finished at 0, so a move to -300
    // could come only from the copy restarting the wrong tween.
    panel->setActive(false);
    SceneObject* copy = nullptr;
    scene->build([&](Scene& s) { copy = &s.copy(*panel, nullptr); });
    copy->setActive(true);
    auto* copied = copy->getComponent<QVResetAndPlayComponents>();
    ASSERT_EQ(copied->tweenPositionComponents.size(), 1u);
    // Copying must redirect the list entry to the Slide inside the copy. An entry still naming the
    // original's tween would leave the copied child at 0.
    EXPECT_EQ(copied->tweenPositionComponents[0].get(),
              copy->findChild("Slide")->getComponent<engine::TweenPosition>());
    EXPECT_EQ(copy->findChild("Slide")->transform().localPosition().x, -300.0f);
    EXPECT_EQ(slideX(), 0.0f) << "the original's tween is not touched";
}

}  // namespace
}  // namespace tiffinora
