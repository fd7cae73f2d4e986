#include <string>

#include "navigation/game_navigation_controller.h"
#include "platform/scene/scene.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/touch_target.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_walk.h"
#include "services/qv.h"
#include "services/qv_log_tail.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

// The first scene's on-screen log, drawn by the offscreen renderer (which lays its text out)
// and touched through the UI input as a finger or the mouse would.
class DiagnosticLogScreenTest : public testing::ScreensFixture {
  protected:
    // The log's button is there in development mode only.
    void start(std::vector<std::string> overrides = {}) {
        overrides.push_back("app.developmentMode=true");
        startGame(overrides);
        input.install(*scene);
        text = find("QVLogScrollView/Viewport/LogText").getComponent<engine::Label>();
    }
    void frames(int count = 1, engine::FrameInput frameInput = {}) {
        for (int i = 0; i < count; ++i) {
            scene->step(i == 0 ? frameInput : engine::FrameInput{});
            renderer.render(*scene);
        }
    }
    void toggleLog() {
        tap("QVLog/QVLogButton");
        frames(3);
    }
    void pointer(engine::PointerPhase phase, engine::Vec2 at) {
        engine::FrameInput frameInput;
        frameInput.pointer.push_back({phase, at, 0});
        frames(1, frameInput);
    }
    void wheel(float notches, engine::Vec2 at = {0, 0}) {
        engine::FrameInput frameInput;
        frameInput.wheel.push_back({at, {0, notches}});
        frames(1, frameInput);
    }
    // Where the text's bottom and top lie on the design screen.
    float textBottom() const { return text->screenRect().yMin; }
    float textTop() const { return text->screenRect().yMax; }
    // The bottom of the viewport's clipped region on the design screen.
    float viewportBottom() {
        const engine::SceneObject& viewport = find("QVLogScrollView/Viewport");
        const engine::Panel& panel = *viewport.getComponent<engine::Panel>();
        return panel.clipRect().transformed(engine::screenTransform(viewport)).yMin;
    }
    void logEntries(int count, const std::string& text = "IronSource Rewarded Video Requested") {
        for (int i = 0; i < count; ++i) {
            QV::Log(text);
        }
    }

    engine::UiInput input;
    engine::OffscreenRenderer renderer{&log};
    engine::Label* text = nullptr;
};

TEST_F(DiagnosticLogScreenTest, OpensAtTheNewestEntryFollowsItAndScrollsByWheelAndFinger) {
    start();
    ASSERT_TRUE(renderer.ok());
    logEntries(200);
    toggleLog();
    ASSERT_GT(textTop() - textBottom(), 2000) << "far taller than the viewport";
    EXPECT_NEAR(textBottom(), viewportBottom(), 1) << "opens at the newest entry";

    logEntries(5);
    frames(3);
    EXPECT_NEAR(textBottom(), viewportBottom(), 1) << "keeps the newest entry in view";

    // The wheel turned up shows older entries: the text moves down.
    const float top = textTop();
    wheel(3);
    EXPECT_NEAR(textTop(), top - 3 * input.wheelStep, 1);
    // So does a finger dragging down over the log.
    pointer(engine::PointerPhase::Down, {0, 100});
    pointer(engine::PointerPhase::Move, {0, -100});
    pointer(engine::PointerPhase::Move, {0, -200});
    pointer(engine::PointerPhase::Up, {0, -200});
    frames(60);
    const float read = textTop();
    EXPECT_LT(read, top - 3 * input.wheelStep - 250) << "the drag moved the text down";

    // Scrolled away, new entries leave what is being read where it is.
    logEntries(5);
    frames(3);
    EXPECT_NEAR(textTop(), read, 1);

    // Hidden and shown again, it opens at the newest entry.
    toggleLog();
    toggleLog();
    EXPECT_NEAR(textBottom(), viewportBottom(), 1);

    // Wheeled back down past the end, it stops at the newest entry and follows it again.
    wheel(5);
    wheel(-100);
    EXPECT_NEAR(textBottom(), viewportBottom(), 1);
    logEntries(5);
    frames(3);
    EXPECT_NEAR(textBottom(), viewportBottom(), 1);
}

TEST_F(DiagnosticLogScreenTest, TheShownLogsBackdropTakesTapsMeantForTheButtonsBelow) {
    start();
    const engine::Vec2 play = engine::designCentreOf(find("MainMenuPanel/PlayButton"));
    ASSERT_NE(engine::findTouchTarget(*scene, play).button, nullptr) << "hidden, the log covers nothing";
    toggleLog();
    const engine::TouchTarget hit = engine::findTouchTarget(*scene, play);
    EXPECT_EQ(hit.button, nullptr);
    ASSERT_NE(hit.object, nullptr);
    EXPECT_TRUE(hit.object->path().starts_with("QVLog/QVLogScrollView")) << hit.object->path();

    pointer(engine::PointerPhase::Down, play);
    pointer(engine::PointerPhase::Up, play);
    frames(30);
    EXPECT_EQ(navigation().NavigationStackPeek(), GameNavigationController::GameState::MainMenu);
    // The log's own button still hides it.
    toggleLog();
    EXPECT_EQ(find("QVLog/QVLogScrollView").transform().localPosition().x, 1000);
}

TEST_F(DiagnosticLogScreenTest, KeepsTheNewestEntriesOfTheSettingWhileNumbersGoOn) {
    start({std::string(QVLogTail::kMaxEntriesKey) + "=3"});
    const int first = QV::logCounter;
    for (int i = 0; i < 6; ++i) {
        QV::Log("entry " + std::to_string(i));
    }
    const std::string separator = "\n----------------------------------\n";
    std::string expected;
    for (int i = 3; i < 6; ++i) {
        expected += separator + std::to_string(first + i) + " - entry " + std::to_string(i);
    }
    EXPECT_EQ(text->text(), expected);
    EXPECT_EQ(log.count("entry "), 6u) << "the console gets every entry";
}

}  // namespace
}  // namespace tiffinora
