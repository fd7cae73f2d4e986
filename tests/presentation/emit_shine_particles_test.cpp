/*
 * Puts EmitShineParticles components into a scene and checks which one Instance() returns and what
 * an emission does to the sound and to the delayed stop. build() creates the object with its sound
 * and component but runs no frame, so a test calls step() when it needs the component started. The
 * audio and log of the fixture then show what happened.
 */
#include "presentation/emit_shine_particles.h"

#include <gtest/gtest.h>

#include "platform/playback/audio_source.h"
#include "tests/support/audio_fixture.h"

namespace tiffinora {
namespace {

using engine::Scene;
using engine::SceneObject;

class EmitShineParticlesTest : public engine::testing::AudioFixture {
  protected:
    EmitShineParticles& build(const std::string& name) {
        EmitShineParticles* made = nullptr;
        scene->build([&](Scene& s) {
            SceneObject& object = s.createObject(name);
            object.addComponent<engine::AudioSource>().clip = audio.addClip("chime", 1.7);
            made = &object.addComponent<EmitShineParticles>();
        });
        return *made;
    }
};

TEST_F(EmitShineParticlesTest, InstanceFindsTheSceneOneAndRecordsWhatIsGiven) {
    EXPECT_FALSE(EmitShineParticles::Instance()) << "none in the scene";
    EmitShineParticles& first = build("Shine");
    EXPECT_EQ(EmitShineParticles::Instance().get(), &first) << "found before its first frame";
    step();
    EmitShineParticles& second = build("OtherShine");
    // The second component has not had its first frame yet, so the recorded first one still
    // stands.
    EXPECT_EQ(EmitShineParticles::Instance().get(), &first);
    step();
    EXPECT_EQ(EmitShineParticles::Instance().get(), &second) << "the newest one to start registers itself";
    EmitShineParticles::setInstance(&first);
    EXPECT_EQ(EmitShineParticles::Instance().get(), &first);

    // The second component has already started and will not register again, so Instance() can only
    // reach it by looking in the scene. The reference to the first is not to be used after this.
    scene->destroy(first.object());
    step();
    EXPECT_EQ(EmitShineParticles::Instance().get(), &second)
        << "once the recorded one is gone, it is found anew";
}

TEST_F(EmitShineParticlesTest, EmittingPlaysTheObjectsSoundFromTheStart) {
    EmitShineParticles& shine = build("Shine");
    step();
    ASSERT_TRUE(shine.call("EmitTheParticles"));
    ASSERT_EQ(audio.played(), std::vector<std::string>{"chime"});
    EXPECT_TRUE(shine.isInvoking("StopEmittingParticles"));

    shine.EmitTheParticles();
    EXPECT_FALSE(audio.isPlaying(1)) << "a second emission restarts the sound";
    EXPECT_TRUE(audio.isPlaying(2));

    // The delayed stop falls within these 1.1 seconds, while the clip, of length 1.7, is still
    // sounding as voice 2.
    stepSeconds(1.1);
    EXPECT_FALSE(shine.isInvoking("StopEmittingParticles"));
    EXPECT_TRUE(audio.isPlaying(2)) << "the sparkle sound plays to its end";
    EXPECT_TRUE(log.entries().empty()) << "the delayed call found its operation";
}

TEST_F(EmitShineParticlesTest, WithoutASoundEmittingDoesNothing) {
    EmitShineParticles* bare = nullptr;
    // No AudioSource is added, so there is nothing to play; the seconds stepped below give a
    // delayed call the time to show itself in the log.
    scene->build([&](Scene& s) { bare = &s.createObject("Bare").addComponent<EmitShineParticles>(); });
    step();
    bare->EmitTheParticles();
    stepSeconds(1.1);
    EXPECT_TRUE(audio.voices().empty());
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace tiffinora
