/*
 * Drives a component that plays a list of sprite names on a sprite renderer or a UI image, at a
 * signed number of frames per second. The build helper creates the object and its target, watch
 * steps the scene and collects the sequence of names shown, and the tests compare that with the
 * expected order. Together they cover direction, looping, pausing, resetting, frame timing, the
 * choice of clock and the cases where there is nothing to play. The component's index and next due
 * time are also read directly.
 */
#include "presentation/sprite_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/frame_input.h"
#include "platform/ui/sprite_image.h"
#include "platform/ui/sprite_renderer.h"
#include "tests/support/scene_fixture.h"

namespace tiffinora {
namespace {

using engine::Scene;
using engine::SceneObject;

const std::vector<std::string> kFrames = {"fx/0", "fx/1", "fx/2", "fx/3"};

class SpriteAnimationTest : public engine::testing::SceneFixture {
  protected:
    enum class Target { SpriteRenderer, SpriteImage, Both, None };

    // Each call adds a new object and points the members at it, leaving earlier ones in the scene.
    // A renderer or image pointer that the chosen target does not set keeps its former value.
    SpriteAnimation& build(int framerate, bool loop, Target target = Target::SpriteRenderer,
                           std::vector<std::string> frames = kFrames) {
        scene->build([&](Scene& s) {
            object = &s.createObject("Sparkle");
            if (target == Target::SpriteRenderer || target == Target::Both) {
                renderer = &object->addComponent<engine::SpriteRenderer>();
            }
            if (target == Target::SpriteImage || target == Target::Both) {
                image = &object->addComponent<engine::SpriteImage>();
            }
            animation = &object->addComponent<SpriteAnimation>();
            animation->framerate = framerate;
            animation->loop = loop;
            animation->frames = std::move(frames);
        });
        return *animation;
    }

    // Needs a renderer or an image, so it cannot be used with Target::None. The renderer wins when
    // both exist.
    const std::string& shown() const {
        return renderer != nullptr ? renderer->spriteName() : image->spriteName();
    }

    // The frames shown over `frames` frames of the scene, each change once.
    std::vector<std::string> watch(int frames, engine::FrameInput input = {}) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            // Sampling after each single step misses nothing at rate 20, where a sprite lasts 0.05
            // s, or about three steps of 1/60 s.
            step(1, input);
            if (seen.empty() || seen.back() != shown()) {
                seen.push_back(shown());
            }
        }
        return seen;
    }

    SceneObject* object = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    engine::SpriteImage* image = nullptr;
    SpriteAnimation* animation = nullptr;
};

TEST(SpriteAnimationRepeatIndex, WrapsIntoTheFrameRange) {
    struct Case {
        int val;
        int max;
        int expected;
    };
    // Negative values wrap from the end: -1 in 5 gives 4, and -12 gives -12 + 15 = 3, where the
    // plain C++ remainder would be -2. A range of zero or less gives 0, which avoids dividing by
    // zero.
    for (const Case& c : {Case{3, 0, 0}, Case{-1, 5, 4}, Case{5, 5, 0}, Case{12, 5, 2}, Case{-12, 5, 3},
                          Case{4, 5, 4}, Case{0, 1, 0}, Case{7, -2, 0}}) {
        EXPECT_EQ(SpriteAnimation::RepeatIndex(c.val, c.max), c.expected) << c.val << " in " << c.max;
    }
}

TEST_F(SpriteAnimationTest, ALoopAtANegativeRatePlaysBackwardsAndWraps) {
    build(-20, true);
    const std::vector<std::string> seen = watch(20);
    ASSERT_GE(seen.size(), 5u);
    // Playback starts at index 0 even when running backwards; the next index, -1, wraps to 3.
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5),
              (std::vector<std::string>{"fx/0", "fx/3", "fx/2", "fx/1", "fx/0"}));
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(SpriteAnimationTest, AOneShotStopsOnItsLastFrameAndPlayStartsItAgain) {
    build(20, false);
    // One second is far more than the 0.2 s that four sprites need at rate 20, so a wrap back to
    // the first would appear as a fifth entry.
    EXPECT_EQ(watch(60), kFrames);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(shown(), "fx/3");
    EXPECT_EQ(animation->mIndex, 3);

    // Play is invoked by name here. On a finished one-shot it rewinds and shows the first sprite
    // at once, before any step.
    ASSERT_TRUE(animation->call("Play"));
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_EQ(shown(), "fx/0");
    EXPECT_EQ(watch(60), kFrames);
}

TEST_F(SpriteAnimationTest, APausedLoopGoesOnFromItsFrame) {
    build(20, true);
    step(8);
    animation->Pause();
    const int pausedAt = animation->mIndex;
    // A loop paused at index 0 could not tell resuming from rewinding, so the test insists on a
    // later index first.
    ASSERT_NE(pausedAt, 0);
    step(30);
    EXPECT_EQ(animation->mIndex, pausedAt) << "paused, no frame advances";
    animation->Play();
    EXPECT_EQ(animation->mIndex, pausedAt);
    EXPECT_EQ(shown(), kFrames[static_cast<std::size_t>(pausedAt)]);
}

TEST_F(SpriteAnimationTest, TheNextFrameIsDueAFractionOfASecondLater) {
    // 1 / framerate in floating point: whole-number division would make every frame due at once.
    for (const int framerate : {20, -3, 7}) {
        SCOPED_TRACE(framerate);
        build(framerate, true);
        step();
        const float now = static_cast<float>(scene->time().realTime);
        // The absolute value keeps the due time ahead of now for a negative rate: -3 gives a third
        // of a second, just as 3 would.
        EXPECT_FLOAT_EQ(animation->mUpdate, now + std::fabs(1.0f / static_cast<float>(framerate)));
    }
}

TEST_F(SpriteAnimationTest, AtRateThreeAFrameLastsAThirdOfASecond) {
    build(3, true);
    std::vector<int> changedAt;
    std::string last;
    // The changes fall near steps 1, 21, 41 and 61, and a fifth could come no earlier than step
    // 81. Stopping at 80 therefore sees each sprite once, before the loop wraps.
    for (int frame = 1; frame <= 80; ++frame) {
        step();
        if (shown() != last) {
            last = shown();
            changedAt.push_back(frame);
        }
    }
    EXPECT_EQ(last, "fx/3");
    ASSERT_EQ(changedAt.size(), 4u);
    for (std::size_t i = 1; i < changedAt.size(); ++i) {
        // 20 frames of 1/60 s, or one more where the sum of frame times falls a whisker short.
        const int gap = changedAt[i] - changedAt[i - 1];
        EXPECT_TRUE(gap == 20 || gap == 21) << gap;
    }
}

TEST_F(SpriteAnimationTest, RateZeroShowsTheFirstFrameAndNeverAdvances) {
    build(0, true);
    EXPECT_EQ(watch(60), std::vector<std::string>{"fx/0"});
    // A rate of zero holds the sprite but does not count as stopped.
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(SpriteAnimationTest, ResetGoesToTheStartOfTheDirection) {
    build(-20, true);
    step(10);
    animation->ResetToBeginning();
    // Running backwards, the beginning is the last index, 3 of 0 to 3; with the rate turned
    // positive below it becomes 0.
    EXPECT_EQ(animation->mIndex, 3);
    EXPECT_EQ(shown(), "fx/3");
    animation->setFramesPerSecond(20);
    animation->ResetToBeginning();
    EXPECT_EQ(animation->mIndex, 0);
    EXPECT_EQ(animation->framesPerSecond(), 20);
}

TEST_F(SpriteAnimationTest, WithoutFramesNothingIsShownAndTheComponentStops) {
    build(20, true, Target::SpriteRenderer, {});
    renderer->setSprite("scene/still");
    animation->mIndex = 2;
    animation->ResetToBeginning();
    animation->Play();
    EXPECT_EQ(animation->mIndex, 2) << "nothing to reset to";
    EXPECT_EQ(shown(), "scene/still");
    // The component gives up during an update, so a step is needed before isPlaying is checked.
    step();
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(SpriteAnimationTest, WithNeitherRendererNorImageItStops) {
    build(20, true, Target::None);
    step();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SpriteAnimationTest, PlaysOnAUiImageAndPrefersTheSpriteRendererWhenBothAreThere) {
    build(20, true, Target::SpriteImage);
    EXPECT_EQ(watch(10).front(), "fx/0");
    EXPECT_EQ(animation->mOmbrixImage.get(), image);
    EXPECT_NE(image->spriteName(), "");

    // These pointers refer to objects of the scene about to be replaced, so they are cleared
    // before it goes.
    image = nullptr;
    renderer = nullptr;
    // The platform is taken from the old scene before the assignment lets that scene go.
    scene = std::make_unique<Scene>(scene->platform());
    build(20, true, Target::Both);
    step(10);
    EXPECT_EQ(animation->mOmbrixSprite.get(), renderer);
    EXPECT_FALSE(animation->mOmbrixImage);
    EXPECT_EQ(image->spriteName(), "") << "the image is found only on an object without a sprite renderer";
}

TEST_F(SpriteAnimationTest, TheClockFollowsIgnoreTimeScale) {
    for (const bool ignoreTimeScale : {true, false}) {
        SCOPED_TRACE(ignoreTimeScale);
        build(20, true);
        animation->ignoreTimeScale = ignoreTimeScale;
        scene->setTimeScale(0);
        // The first sprite appears without waiting for the clock, so even frozen game time yields
        // one entry. In real time, 60 steps at rate 20 allow about twenty.
        const std::size_t changes = watch(60).size();
        if (ignoreTimeScale) {
            EXPECT_GT(changes, 5u) << "real time runs while the game is paused";
        } else {
            EXPECT_EQ(changes, 1u) << "game time stands still";
        }
        scene->setTimeScale(1);
    }
}

}  // namespace
}  // namespace tiffinora
