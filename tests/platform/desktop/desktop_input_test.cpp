/*
 * Checks how the desktop driver turns SDL's keyboard and gamepad input into the navigation keys
 * and back key of a FrameInput. Keyboard events are pushed onto SDL's queue and read back with a
 * single pollInput, whereas the virtual gamepad's state is set on the device and its effect is
 * awaited over several frames. Both tests share the fixture's window and driver, and the gamepad
 * test builds up state step by step, so the order of its stick movements matters.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/desktop_driver.h"
#include "platform/os/console_log.h"
#include "tests/support/window_fixture.h"

// (desktop_window_test.cpp turns leak hunting off for this program: the system libraries
// behind a real window keep allocations.)

namespace engine {
namespace {

constexpr NavigationKey kLeft = NavigationKey::Left;
constexpr NavigationKey kRight = NavigationKey::Right;
constexpr NavigationKey kUp = NavigationKey::Up;
constexpr NavigationKey kDown = NavigationKey::Down;
constexpr NavigationKey kPress = NavigationKey::Press;

// The driver of a real window, fed SDL's events directly.
class DesktopInputTest : public testing_support::WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A skip in the base SetUp leaves only that function, so this one has to stop by itself
        // before it uses the driver.
        if (IsSkipped()) {
            return;
        }
        // Drained here so that those events do not turn up in the first frame a test looks at.
        driver->pollInput();  // what opening the window reported
    }
    // Pushes one key event addressed to the driver's window and returns the frame that reads it.
    // The event is zeroed first, so fields not set here hold no stray values.
    FrameInput keyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = driver->windowId();
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        SDL_PushEvent(&event);
        return driver->pollInput();
    }
    // The navigation keys of the frames until `done` holds, for at most a second of frames.
    template <class Condition>
    FrameInput pollUntil(Condition done) {
        // Only the navigation keys and the back key are gathered; the other fields keep their
        // defaults. The condition is tested before each poll, so one that already holds polls
        // nothing. Running out of frames is not reported, so callers check the outcome themselves.
        FrameInput all;
        for (int i = 0; i < 200 && !done(all); ++i) {
            SDL_Delay(5);
            const FrameInput frame = driver->pollInput();
            all.keys.insert(all.keys.end(), frame.keys.begin(), frame.keys.end());
            all.backKeyDown = all.backKeyDown || frame.backKeyDown;
        }
        return all;
    }
};

TEST_F(DesktopInputTest, ArrowsReturnAndSpaceAreNavigationKeysAndEscapeIsTheBackKey) {
    struct Case {
        const char* what;
        Uint32 type;
        SDL_Keycode key;
        Uint8 repeat;
        std::vector<KeyEvent> keys;
        bool back;
    };
    // The flag in a KeyEvent is true for down and false for up. The whole list is compared, so a
    // repeated Return must give an empty list, while a repeated arrow gives another press.
    const Case cases[] = {
        {"left", SDL_KEYDOWN, SDLK_LEFT, 0, {{kLeft, true}}, false},
        {"right", SDL_KEYDOWN, SDLK_RIGHT, 0, {{kRight, true}}, false},
        {"up", SDL_KEYDOWN, SDLK_UP, 0, {{kUp, true}}, false},
        {"down released", SDL_KEYUP, SDLK_DOWN, 0, {{kDown, false}}, false},
        {"a held arrow moves on", SDL_KEYDOWN, SDLK_DOWN, 1, {{kDown, true}}, false},
        {"return", SDL_KEYDOWN, SDLK_RETURN, 0, {{kPress, true}}, false},
        {"a held return presses once", SDL_KEYDOWN, SDLK_RETURN, 1, {}, false},
        {"return released", SDL_KEYUP, SDLK_RETURN, 0, {{kPress, false}}, false},
        {"keypad enter", SDL_KEYDOWN, SDLK_KP_ENTER, 0, {{kPress, true}}, false},
        {"space", SDL_KEYDOWN, SDLK_SPACE, 0, {{kPress, true}}, false},
        {"escape", SDL_KEYDOWN, SDLK_ESCAPE, 0, {}, true},
        {"escape released", SDL_KEYUP, SDLK_ESCAPE, 0, {}, false},
        {"another key", SDL_KEYDOWN, SDLK_a, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameInput input = keyEvent(c.type, c.key, c.repeat);
        EXPECT_EQ(input.keys, c.keys);
        EXPECT_EQ(input.backKeyDown, c.back);
    }
}

// A gamepad SDL makes up, plugged in while the game runs, used and pulled out again.
TEST_F(DesktopInputTest, AGamepadPluggedInWhileRunningMovesPressesGoesBackAndMayBeUnplugged) {
    ASSERT_TRUE(driver->gamepads().available());
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit for each button, all set; the axis mask below is built the same way, and SDL's six
    // axes give 63.
    pad.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    pad.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    pad.name = "Test pad";
    const int index = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(index, 0) << SDL_GetError();
    pollUntil([&](const FrameInput&) { return driver->gamepads().connected() == 1; });
    ASSERT_EQ(driver->gamepads().connected(), 1u);
    // The test needs its own open handle to set the virtual buttons and axes; it is closed before
    // the device is detached.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();

    // Sets the button and polls until something is reported, so the result holds what came up to
    // and including that frame.
    const auto button = [&](SDL_GameControllerButton which, bool down) {
        SDL_JoystickSetVirtualButton(joystick, which, down ? 1 : 0);
        return pollUntil([](const FrameInput& input) { return !input.keys.empty() || input.backKeyDown; });
    };
    struct Press {
        SDL_GameControllerButton button;
        NavigationKey key;
    };
    for (const Press& p :
         {Press{SDL_CONTROLLER_BUTTON_DPAD_LEFT, kLeft}, Press{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kRight},
          Press{SDL_CONTROLLER_BUTTON_DPAD_UP, kUp}, Press{SDL_CONTROLLER_BUTTON_DPAD_DOWN, kDown},
          Press{SDL_CONTROLLER_BUTTON_A, kPress}}) {
        SCOPED_TRACE(static_cast<int>(p.button));
        EXPECT_EQ(button(p.button, true).keys, (std::vector<KeyEvent>{{p.key, true}}));
        EXPECT_EQ(button(p.button, false).keys, (std::vector<KeyEvent>{{p.key, false}}));
    }
    const FrameInput b = button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_TRUE(b.backKeyDown);
    EXPECT_TRUE(b.keys.empty());
    // The result is dropped: B is let go and its frames are polled away before the stick is tried.
    button(SDL_CONTROLLER_BUTTON_B, false);

    // The left stick: a direction once it is pushed past half way, again only after it came
    // back below a quarter.
    const auto stick = [&](SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, value);
        // Settles: the axis is reported with the next update.
        return pollUntil([n = 0](const FrameInput&) mutable { return ++n > 10; }).keys;
    };
    // Axis values run to 32767, so 30000 is about 0.92 and 12000 about 0.37. The latter lies
    // between a quarter and a half, so right stays held and the next push reports nothing. Going
    // back to 0 frees the direction without reporting a release, unlike the buttons.
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, 30000), (std::vector<KeyEvent>{{kRight, true}}));
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, 12000), std::vector<KeyEvent>{}) << "still held right";
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, 30000), std::vector<KeyEvent>{});
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, 0), std::vector<KeyEvent>{});
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, 30000), (std::vector<KeyEvent>{{kRight, true}}));
    // Swinging straight from right to left reports left alone, with no stop at the centre needed.
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTX, -30000), (std::vector<KeyEvent>{{kLeft, true}}));
    // The X axis is still held left here, so the two axes are tracked apart. Positive Y is down.
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTY, 30000), (std::vector<KeyEvent>{{kDown, true}}));
    EXPECT_EQ(stick(SDL_CONTROLLER_AXIS_LEFTY, -30000), (std::vector<KeyEvent>{{kUp, true}}));

    SDL_JoystickClose(joystick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    pollUntil([&](const FrameInput&) { return driver->gamepads().connected() == 0; });
    EXPECT_EQ(driver->gamepads().connected(), 0u);
}

}  // namespace
}  // namespace engine
