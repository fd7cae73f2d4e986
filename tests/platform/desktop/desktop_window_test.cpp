// Sections, in order (each begins with a "// --- name ---" line):
//   fixture           a real window on a display, a scene with the UI input
//   window            renderers, clicks, the icon, unchanged frames kept
//   software window   presented without OpenGL, then only where it changed
//   without a display  refused

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/desktop/desktop_driver.h"
#include "platform/os/console_log.h"
#include "platform/standins/platform_standins.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_image.h"
#include "tests/platform/desktop/shown_pixels.h"
#include "tests/support/mapped_library.h"
#include "tests/support/ui_fixture.h"
#include "tests/support/window_fixture.h"

// Under the sanitizers: the system libraries behind a real window (the session bus, the X
// client libraries, the display's GL driver, some loaded and unloaded again) keep allocations
// until the process ends, so this program does not hunt leaks; the same renderer is
// leak-checked in the headless tests.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace engine {
namespace {

using testing::ClickProbe;

// --- fixture ---------------------------------------------------------------------------------

// The real window under a display: the one there is, or a private Xvfb started for the
// test. Skips when neither can be had, or xdotool is missing.
class DesktopWindowTest : public testing_support::WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        Platform platform;
        platform.log = &log;
        driver->fill(platform);
        scene = std::make_unique<Scene>(standIns.completed(platform));
        input.install(*scene);
    }
    void TearDown() override {
        scene.reset();
        WindowFixture::TearDown();
    }

    // Runs frames until `done` holds or `seconds` have gone.
    template <class Condition>
    bool runUntil(Condition done, double seconds = 5) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(seconds));
        while (std::chrono::steady_clock::now() < end) {
            scene->step(driver->pollInput());
            driver->render(*scene);
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    void click(int x, int y) {
        const std::string command = "xdotool mousemove --window " + std::to_string(driver->nativeWindow()) +
                                    " " + std::to_string(x) + " " + std::to_string(y) + " click 1";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // Clicks once the window is on show and under the pointer's reach: a window opened on a
    // busy machine may be mapped well after it is created, and X gives a click sent before
    // that to the root window.
    bool clickWhenShown(int x, int y, const testing::ClickProbe& probe) {
        const auto shown = [&] { return driver->hasInputFocus(); };
        if (!runUntil(shown, 30)) {
            ADD_FAILURE() << "the window never took the input focus (video driver "
                          << driver->videoDriverName() << ")";
            return false;
        }
        click(x, y);
        return runUntil([&] { return probe.clicks > 0; });
    }

    // A 200 x 200 button 320 below the screen's centre (window pixels (270, 720) at the
    // default size) that counts its clicks.
    ClickProbe& addPlayButton() {
        SceneObject& object = scene->createObject("Play");
        object.transform().setLocalPosition({0, -320, 0});
        auto& probe = object.addComponent<ClickProbe>();
        auto& button = object.addComponent<Button>();
        button.size = {200, 200};
        button.onClick.push_back(Binding{&probe, "onClicked", {}});
        return probe;
    }

    // Before the scene, which points into it.
    PlatformStandIns standIns;
    std::unique_ptr<Scene> scene;
    UiInput input;
};

// --- window ----------------------------------------------------------------------------------

TEST_F(DesktopWindowTest, EachRendererSettingGivesAWindowThatDrawsAndTakesClicks) {
    if (!acceleratedRenderingAvailable(driver->videoDriverName())) {
        EXPECT_EQ(driver->rendererName(), "software") << "auto on a display without a GPU";
    }
    // Each window is clicked before it is closed and the next one opened: on a busy machine
    // X may never expose a window opened just after another was mapped and torn down.
    for (const RendererChoice choice :
         {RendererChoice::Auto, RendererChoice::Software, RendererChoice::Accelerated}) {
        if (choice != RendererChoice::Auto) {
            scene.reset();
            driver.reset();
            DesktopOptions options;
            options.renderer = choice;
            std::string error;
            driver = DesktopDriver::open(options, &log, &error);
            ASSERT_TRUE(driver) << error;
            Platform platform;
            platform.log = &log;
            driver->fill(platform);
            scene = std::make_unique<Scene>(standIns.completed(platform));
            input.install(*scene);
        }
        if (choice == RendererChoice::Software) {
            EXPECT_EQ(driver->rendererName(), "software");
        }
        const ClickProbe& probe = addPlayButton();
        runUntil([] { return false; }, 0.5);
        EXPECT_TRUE(clickWhenShown(270, 720, probe)) << driver->rendererName();
        EXPECT_EQ(probe.clicks, 1) << driver->rendererName();
    }
}

TEST_F(DesktopWindowTest, ASyntheticClickInTheWindowTapsTheButtonUnderIt) {
    const ClickProbe& probe = addPlayButton();
    ASSERT_NE(driver->nativeWindow(), 0u);
    runUntil([] { return false; }, 0.5);  // let the window map and settle
    const Letterbox box = driver->windowLetterbox();
    EXPECT_EQ(box.outputWidth, 540);
    EXPECT_EQ(box.outputHeight, 960);

    // Design (0, -320) is at window pixel (270, 720) in 540 x 960; (270, 240) holds nothing.
    click(270, 240);
    runUntil([] { return false; }, 0.5);
    EXPECT_EQ(probe.clicks, 0);
    click(270, 720);
    EXPECT_TRUE(runUntil([&] { return probe.clicks == 1; }));
    EXPECT_EQ(probe.presses, (std::vector<bool>{true, false}));
}

// The first line xprop prints for one of the window's properties.
std::string windowProperty(const DesktopDriver& driver, const std::string& property) {
    const std::string command =
        "xprop -id " + std::to_string(driver.nativeWindow()) + " -notype " + property + " 2>&1 | head -n 1";
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    std::string firstLine;
    for (int c = pipe ? std::fgetc(pipe.get()) : EOF; c != EOF && c != '\n'; c = std::fgetc(pipe.get())) {
        firstLine += static_cast<char>(c);
    }
    return firstLine;
}

// The window carries the game's icon from the store (ui/icon, 128 x 128), as the window
// system reports it to task bars and switchers, and the desktop entry's id as its class, by
// which docks match it to the entry.
TEST_F(DesktopWindowTest, TheWindowShowsTheGamesIconAndClass) {
    runUntil([] { return false; }, 0.2);
    const std::string icon = windowProperty(*driver, "_NET_WM_ICON");
    EXPECT_NE(icon.find("Icon (128 x 128)"), std::string::npos) << icon;
    const std::string windowClass = windowProperty(*driver, "WM_CLASS");
    EXPECT_NE(windowClass.find("\"com.glimmerkeep.tiffinora\""), std::string::npos) << windowClass;
}

// The default window draws the store's pictures from the copies prepared for its size and
// gives the icon from the one at its own size: the picture library (SDL2_image, with its TIFF,
// WebP and JPEG decoders) is never opened.
TEST_F(DesktopWindowTest, TheDefaultWindowOpensNoPictureLibrary) {
    constexpr const char* kPictureLibrary = "libSDL2_image-2.0.so.0";
    ASSERT_FALSE(testing_support::isLibraryMapped(kPictureLibrary)) << "linked into the tests";
    for (const char* name : {"bg/menu", "ui/logo", "ui/button_play"}) {
        SpriteImage& image = scene->createObject(name).addComponent<SpriteImage>();
        image.setSprite(name);
        image.makePixelPerfect();
    }
    runUntil([&] { return driver->framesPresented() >= 3; });
    EXPECT_GE(driver->framesPresented(), 3u);
    EXPECT_NE(windowProperty(*driver, "_NET_WM_ICON").find("Icon (128 x 128)"), std::string::npos);
    EXPECT_FALSE(testing_support::isLibraryMapped(kPictureLibrary));
    EXPECT_FALSE(log.contains("Cannot draw picture"));
}

// A frame that would draw what is on screen already is neither drawn nor presented when the
// caller allows it; any change, or a caller that does not allow it, presents.
TEST_F(DesktopWindowTest, AnUnchangedFrameIsKeptOnScreenWhenAllowed) {
    SpriteImage& image = scene->createObject("Patch").addComponent<SpriteImage>();
    image.size = {100, 100};
    scene->step(driver->pollInput());
    const std::uint64_t before = driver->framesPresented();
    driver->render(*scene, true);
    driver->render(*scene, true);
    EXPECT_EQ(driver->framesPresented(), before + 1) << "the second frame drew nothing new";
    image.color = Color{1, 0, 0, 1};
    driver->render(*scene, true);
    EXPECT_EQ(driver->framesPresented(), before + 2) << "a changed colour is drawn";
    image.object().transform().setLocalPosition({10, 0, 0});
    driver->render(*scene, true);
    EXPECT_EQ(driver->framesPresented(), before + 3) << "a moved picture is drawn";
    driver->render(*scene);
    EXPECT_EQ(driver->framesPresented(), before + 4) << "without leave, every frame is presented";

    // A label's text changes in place; each change is drawn.
    Label& caption = scene->createObject("Caption").addComponent<Label>();
    caption.size = {300, 60};
    caption.setText("Lunch");
    scene->step(driver->pollInput());
    driver->render(*scene, true);
    driver->render(*scene, true);
    EXPECT_EQ(driver->framesPresented(), before + 5) << "a new label is drawn once";
    caption.append(" box");
    driver->render(*scene, true);
    caption.setText("Lunch");
    driver->render(*scene, true);
    caption.eraseFront(1);
    driver->render(*scene, true);
    EXPECT_EQ(driver->framesPresented(), before + 8) << "appended, replaced and cut, the text is drawn";

    // Hidden and shown again, the window has lost what it showed and is drawn again.
    const std::string window = std::to_string(driver->nativeWindow());
    ASSERT_EQ(
        std::system(
            ("xdotool windowunmap --sync " + window + " && xdotool windowmap --sync " + window).c_str()),
        0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (driver->framesPresented() == before + 8 && std::chrono::steady_clock::now() < end) {
        scene->step(driver->pollInput());
        driver->render(*scene, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(driver->framesPresented(), before + 9) << "an exposed window is drawn again";
}

// --- software window -------------------------------------------------------------------------

// The software renderer draws in memory and hands the window what it drew, without any
// OpenGL (SDL would otherwise present its frames through a software OpenGL); a frame where one
// picture moved is presented only where it was and where it is.
TEST(SoftwareWindow, PresentsWithoutOpenGlAndThenOnlyWhatChanged) {
    std::string whyNot;
    const std::unique_ptr<testing_support::TestDisplay> display =
        testing_support::TestDisplay::acquire(&whyNot);
    if (!display) {
        GTEST_SKIP() << whyNot;
    }
    ConsoleLog log;
    log.setCapture(true);
    DesktopOptions options;
    options.renderer = RendererChoice::Software;
    std::unique_ptr<DesktopDriver> driver = DesktopDriver::open(options, &log, &whyNot);
    ASSERT_TRUE(driver) << whyNot;
    if (driver->videoDriverName() != "x11") {
        GTEST_SKIP() << "the display is not X (" << driver->videoDriverName() << ")";
    }
    ASSERT_EQ(driver->rendererName(), "software");
    Platform platform;
    platform.log = &log;
    driver->fill(platform);
    PlatformStandIns standIns;
    Scene scene(standIns.completed(platform));
    SpriteImage& patch = scene.createObject("Patch").addComponent<SpriteImage>();
    patch.size = {200, 200};
    patch.color = {1, 0, 0, 1};

    // Until the window is mapped X keeps nothing of what is presented to it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (testing::shownAt(driver->window(), 270, 480).r != 255 && std::chrono::steady_clock::now() < end) {
        scene.step(driver->pollInput());
        driver->render(scene);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const testing::ShownColour centre = testing::shownAt(driver->window(), 270, 480);
    EXPECT_EQ(centre.r, 255) << "the patch in the middle of the window";
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(testing::shownAt(driver->window(), 30, 30).r, 0) << "the black background around it";

    // Moved right by 200 design units (150 pixels): the old place shows the background again.
    scene.step(driver->pollInput());
    driver->render(scene, true);
    const std::uint64_t inPart = driver->framesPresentedInPart();
    patch.object().transform().setLocalPosition({200, 0, 0});
    scene.step(driver->pollInput());
    driver->render(scene, true);
    EXPECT_EQ(driver->framesPresentedInPart(), inPart + 1);
    ASSERT_EQ(driver->lastChangedAreas().size(), 1u) << "the old place and the new overlap: one area";
    const Rect area = driver->lastChangedAreas()[0];
    EXPECT_NEAR(area.width(), 150 + 150, 4) << "the two places side by side";
    EXPECT_NEAR(area.height(), 150, 4);
    EXPECT_EQ(testing::shownAt(driver->window(), 200, 480).r, 0) << "where the patch was";
    EXPECT_EQ(testing::shownAt(driver->window(), 420, 480).r, 255) << "where it is";

    for (const char* gl : {"libGL.so.1", "libGLX.so.0", "libOpenGL.so.0", "libEGL.so.1", "libGLESv2.so.2",
                           "libGLX_mesa.so.0", "libgallium_dri.so"}) {
        EXPECT_FALSE(testing_support::isLibraryMapped(gl)) << gl << " is mapped";
    }
}

// --- without a display -----------------------------------------------------------------------

// With no display, SDL would fall back to a driver that shows nothing; the game refuses that
// rather than run a window nobody sees, and says so.
TEST(DesktopDriverWithoutADisplay, RefusesAWindowNobodyCanSee) {
    const char* display = std::getenv("DISPLAY");
    const std::string kept = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    ConsoleLog log;
    log.setCapture(true);
    std::string error;
    const std::unique_ptr<DesktopDriver> driver = DesktopDriver::open({}, &log, &error);
    if (display != nullptr) {
        setenv("DISPLAY", kept.c_str(), 1);
    }
    if (driver) {
        EXPECT_NE(driver->videoDriverName(), "offscreen");
        EXPECT_NE(driver->videoDriverName(), "dummy");
    } else {
        EXPECT_NE(error.find("cannot open a window"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
