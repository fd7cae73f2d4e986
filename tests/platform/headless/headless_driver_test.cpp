#include "platform/headless/headless_driver.h"
#include "platform/standins/platform_standins.h"

#include "platform/media/resource_store.h"
#include "platform/ui/design_screen.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite_image.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/ui_fixture.h"

namespace engine {
namespace {

using testing::ClickProbe;

// A headless driver on the built resource store with a scene that the UI input drives.
class HeadlessDriverTest : public ::testing::Test {
  protected:
    HeadlessDriverTest() : driver({.fast = true}, &log) {
        log.setCapture(true);
        Platform platform;
        platform.log = &log;
        driver.fill(platform);
        scene = std::make_unique<Scene>(standIns.completed(platform));
        input.install(*scene);
    }
    SpriteImage& box(const std::string& name, Vec2 at, Vec2 size, Color color,
                     SceneObject* parent = nullptr) {
        SceneObject& object = scene->createObject(name, parent);
        object.transform().setLocalPosition({at.x, at.y, 0});
        auto& image = object.addComponent<SpriteImage>();
        image.size = size;
        image.color = color;
        return image;
    }
    // The screenshot's pixel at a design point.
    static std::array<int, 4> pixelAt(const Texture& shot, Vec2 design) {
        // Design points have their origin in the middle of the 720 by 1280 picture with y upwards,
        // while pixels count from the top left with y downwards. So (-200, 300) becomes column
        // 160, row 340.
        const int x = static_cast<int>(design.x + 360);
        const int y = static_cast<int>(640 - design.y);
        const std::uint8_t* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    TextureHandle shoot() {
        // Nothing in the fixture creates the "shots" folder, so screenshot() is expected to cope
        // with a missing parent folder.
        const std::filesystem::path file = folder.path() / "shots" / "menu.png";
        EXPECT_TRUE(driver.screenshot(*scene, file));
        std::string error;
        TextureHandle shot = loadTextureFile(file, &error);
        EXPECT_TRUE(shot) << error;
        return shot;
    }

    // Declared before the driver, which is given its address, so that it is destroyed after it.
    ConsoleLog log;
    HeadlessDriver driver;
    // Before the scene, which points into it.
    PlatformStandIns standIns;
    std::unique_ptr<Scene> scene;
    UiInput input;
    TemporaryDirectory folder;
};

TEST_F(HeadlessDriverTest, AScreenshotIsA720By1280PngWithTheSceneWhereItWasPlaced) {
    box("Background", {0, 0}, kDesignScreen.size(), {0, 0, 1, 1});
    box("Red", {-200, 300}, {100, 100}, {1, 0, 0, 1});
    SpriteImage& half = box("HalfRed", {200, -300}, {100, 100}, {1, 0, 0, 0.5f});
    // The depth puts this box above the background, which the blending check needs.
    half.depth = 1;
    SceneObject& clip = scene->createObject("Clip");
    clip.transform().setLocalPosition({0, -500, 0});
    clip.addComponent<Panel>().size = {100, 100};
    // The panel covers x from -50 to 50. The green box is centred at 50 and is 200 wide, so it
    // would reach from -50 to 150 unclipped: x = 40 shows green, and x = 120 lies in the part cut
    // off.
    box("Green", {50, 0}, {200, 50}, {0, 1, 0, 1}, &clip);

    const TextureHandle shot = shoot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 720);
    EXPECT_EQ(shot->height, 1280);
    EXPECT_EQ(pixelAt(*shot, {-200, 300}), (std::array<int, 4>{255, 0, 0, 255}));
    // The red box is 100 wide around x = -200, so its left edge is at -250 and this point is 10
    // units outside.
    EXPECT_EQ(pixelAt(*shot, {-260, 300}), (std::array<int, 4>{0, 0, 255, 255}))
        << "just left of the red box";
    const auto blended = pixelAt(*shot, {200, -300});
    // Half-transparent red over blue leaves about 127.5 in both channels, so the tolerance allows
    // for rounding either way.
    EXPECT_NEAR(blended[0], 128, 2);
    EXPECT_NEAR(blended[2], 127, 2);
    EXPECT_EQ(pixelAt(*shot, {40, -500}), (std::array<int, 4>{0, 255, 0, 255})) << "inside the panel";
    EXPECT_EQ(pixelAt(*shot, {120, -500}), (std::array<int, 4>{0, 0, 255, 255})) << "clipped away";
}

TEST_F(HeadlessDriverTest, TheBuiltArtAndTextAreDrawn) {
    if (!std::filesystem::exists(driver.resources().root() / "ui/button_play.png")) {
        GTEST_SKIP() << "the asset build has not run";
    }
    box("Background", {0, 0}, kDesignScreen.size(), {0, 0, 0, 1});
    SceneObject& play = scene->createObject("Play");
    auto& image = play.addComponent<SpriteImage>();
    image.setSprite("ui/button_play");
    image.makePixelPerfect();
    auto& label = scene->createObject("Title").addComponent<Label>();
    label.setText("Tiffinora");
    label.fontSize = 60;
    label.size = {600, 100};
    label.object().transform().setLocalPosition({0, 400, 0});

    const TextureHandle shot = shoot();
    ASSERT_TRUE(shot);
    EXPECT_NE(pixelAt(*shot, {0, 0}), (std::array<int, 4>{0, 0, 0, 255})) << "the button's middle";
    int lit = 0;
    // Takes every second column across the label's 600 units of width, 300 samples in all, at the
    // height of its centre.
    for (int x = -300; x < 300; x += 2) {
        lit += pixelAt(*shot, {static_cast<float>(x), 400})[0] > 128 ? 1 : 0;
    }
    EXPECT_GT(lit, 10) << "the title's letters cross its middle line";
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
}

TEST_F(HeadlessDriverTest, AMissingSpriteShowsThePlaceholderOnScreen) {
    auto& image = box("Broken", {0, 0}, {128, 128}, {1, 1, 1, 1});
    image.setSprite("ui/no_such_sprite");
    const TextureHandle shot = shoot();
    ASSERT_TRUE(shot);
    // The box reaches 64 units from the centre, so this point is just inside its top left corner.
    // The box's own colour is white, so magenta can only come from the placeholder.
    EXPECT_EQ(pixelAt(*shot, {-60, 60}), (std::array<int, 4>{255, 0, 255, 255}));
    EXPECT_TRUE(log.contains("Missing picture 'ui/no_such_sprite'"));
}

TEST_F(HeadlessDriverTest, QueuedTapsGoThroughTheHitTestToTheButton) {
    SceneObject& object = scene->createObject("Play");
    auto& probe = object.addComponent<ClickProbe>();
    auto& button = object.addComponent<Button>();
    button.onClick.push_back(Binding{&probe, "onClicked", {}});
    driver.queueTap(designCentreOf(object));
    scene->step(driver.pollInput());
    EXPECT_EQ(probe.clicks, 1);
    // A tap away from the button must leave the count at 1.
    driver.queueTap({300, 600});
    scene->step(driver.pollInput());
    EXPECT_EQ(probe.clicks, 1);
}

TEST_F(HeadlessDriverTest, FramesStepAFixedSixtiethAndMoveTheRecordedSoundOn) {
    const AudioClipHandle click = driver.audio().addClip("sounds/click", 0.1);
    const VoiceId voice = driver.audio().play(*click, false, false);
    // Six ticks of a sixtieth add up to about the clip's 0.1 seconds, and the sound must still
    // count as playing at the start of the seventh frame. The seventh tick brings it to about
    // 0.117 and ends it.
    for (int i = 0; i < 7; ++i) {
        const FrameInput frame = driver.pollInput();
        EXPECT_DOUBLE_EQ(frame.deltaSeconds, 1.0 / 60.0);
        EXPECT_TRUE(driver.audio().isPlaying(voice)) << "only the servers' tick moves the sound on";
        driver.advanceServers(frame.deltaSeconds);
    }
    EXPECT_FALSE(driver.audio().isPlaying(voice));
}

}  // namespace
}  // namespace engine
