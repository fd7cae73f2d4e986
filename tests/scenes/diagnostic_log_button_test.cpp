/*
 * Checks that the diagnostic log's button shows and takes touches in development mode, and does
 * neither without it. One test starts the game plainly, looks for the button's picture in a
 * freshly built draw list and for its touch target, then logs an entry to see that recording goes
 * on. The other starts with app.developmentMode=true and taps the button.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_image.h"
#include "platform/ui/touch_target.h"
#include "services/qv.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

// The on-screen diagnostic log's button is a developer's tool: a child never sees or reaches
// it, while the log goes on recording.
class DiagnosticLogButtonTest : public testing::ScreensFixture {
  protected:
    engine::SceneObject& logButton() const { return find("QVLogButton"); }
    bool drawn() const {
        engine::DrawList list;
        engine::buildDrawList(*scene, list);
        // A 56 by 56 square around (326, -612): x runs from 298 to 354 and y from -640 to -584. If
        // the button moves, these numbers must follow; the development-mode test is the one that
        // notices a stale position.
        const engine::Rect button{326 - 28, -612 - 28, 326 + 28, -612 + 28};
        for (const engine::DrawCommand& command : list.commands()) {
            if (command.kind == engine::DrawCommand::Kind::Texture && command.texture &&
                command.texture->name.find("button_log") != std::string::npos &&
                button.contains(command.centre)) {
                return true;
            }
        }
        return false;
    }
    std::string logText() const {
        return find("QVLogScrollView").findPath("Viewport/LogText")->getComponent<engine::Label>()->text();
    }
};

TEST_F(DiagnosticLogButtonTest, OutsideDevelopmentModeTheButtonIsNeitherDrawnNorTouched) {
    startGame();
    EXPECT_FALSE(drawn());
    const engine::TouchTarget hit = engine::findTouchTarget(*scene, engine::designCentreOf(logButton()));
    // A touch that lands on nothing passes too, since a null button differs from the real one.
    EXPECT_NE(hit.button, logButton().getComponent<engine::Button>());
    QV::Log("still recorded");
    EXPECT_TRUE(logText().ends_with(" - still recorded")) << "the log records every entry";
    EXPECT_TRUE(log.contains("still recorded")) << "and the console too";
}

TEST_F(DiagnosticLogButtonTest, InDevelopmentModeATapShowsTheLog) {
    startGame({"app.developmentMode=true"});
    EXPECT_TRUE(drawn());
    tap("QVLogButton");
    EXPECT_EQ(find("QVLogScrollView").transform().localPosition(), (engine::Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace tiffinora
