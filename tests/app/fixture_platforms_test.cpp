// The test fixtures' scenes run on a complete platform: what a fixture does not give is the
// do-nothing stand-in, and what it gives is its own.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/standins/platform_standins.h"
#include "tests/support/audio_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/hub_fixture.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/screens_fixture.h"
#include "tests/support/ui_fixture.h"

namespace tiffinora {
namespace {

// Each fixture gets an empty subclass because TEST_F names the suite after the class, and deriving
// also lets the test body reach the fixture's protected members.
class SceneFixturePlatform : public engine::testing::SceneFixture {};
TEST_F(SceneFixturePlatform, IsCompleteWithItsOwnLog) {
    EXPECT_EQ(scene->platform().log, &log);
    EXPECT_TRUE(engine::isComplete(scene->platform()));
}

class UiFixturePlatform : public engine::testing::UiFixture {};
TEST_F(UiFixturePlatform, IsComplete) {
    EXPECT_TRUE(engine::isComplete(scene->platform()));
}

class AudioFixturePlatform : public engine::testing::AudioFixture {};
TEST_F(AudioFixturePlatform, IsCompleteWithItsRecordingAudio) {
    EXPECT_EQ(scene->platform().audio, &audio);
    EXPECT_TRUE(engine::isComplete(scene->platform()));
}

class GameFixturePlatform : public testing::GameFixture {};
TEST_F(GameFixturePlatform, IsComplete) {
    // The platform holds plain pointers, so prefs is compared through get() while clock, a direct
    // member, is compared by address.
    EXPECT_EQ(scene->platform().prefs, prefs.get());
    EXPECT_EQ(scene->platform().clock, &clock);
    EXPECT_TRUE(engine::isComplete(scene->platform()));
}

class HubFixturePlatform : public testing::HubFixture {};
TEST_F(HubFixturePlatform, IsComplete) {
    // The hub is started first, so the checks see the platform of the scene as it stands
    // afterwards.
    startHub();
    EXPECT_EQ(scene->platform().ads, &ads);
    EXPECT_TRUE(engine::isComplete(scene->platform()));
}

class ScreensFixturePlatform : public testing::ScreensFixture {};
TEST_F(ScreensFixturePlatform, IsCompleteWithItsOwnAdsAndAudio) {
    startGame();
    // Unlike the hub fixture's ads, the expected pointer here is what services() returns, not the
    // address of the fixture's member.
    EXPECT_EQ(scene->platform().ads, ads->services());
    EXPECT_EQ(scene->platform().audio, &audio);
    EXPECT_TRUE(engine::isComplete(scene->platform()));
}

}  // namespace
}  // namespace tiffinora
