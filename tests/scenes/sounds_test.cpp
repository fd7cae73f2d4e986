// Every sound the first scene asks for is in the built resource store: the store holds what the
// sound builder's table lists, so a sound the scenes use and the table lacks fails here.
#include <string>

#include "audio/sound_manager.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

class SoundsTest : public testing::ScreensFixture {};

TEST_F(SoundsTest, EverySoundTheScenesAskForIsInTheStore) {
    startGame();
    goToToppings("1", "1");
    for (const engine::LogEntry& entry : log.entries()) {
        EXPECT_FALSE(entry.text.starts_with("Missing sound")) << entry.text;
    }
    // The store was there: the click was read from its file.
    const engine::AudioClipHandle& click = SoundManager::Instance()->buttonClickSound;
    ASSERT_NE(click, nullptr);
    EXPECT_GT(click->seconds, 0.0);
}

}  // namespace
}  // namespace tiffinora
