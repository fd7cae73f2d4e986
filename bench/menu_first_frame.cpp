// The engine's side of the first-frame benchmark: opens the game window through the desktop
// driver, builds the game's first scene (the main menu with everything the game keeps around
// it: game manager, sound manager, hub, corner menu templates), runs one frame and presents
// it, then writes one byte to standard output and ends. The consent answer is stored already,
// as on every start after the first, so the frame is the main menu itself.
#include <unistd.h>

#include <string>

#include "app/default_settings.h"
#include "platform/desktop/desktop_driver.h"
#include "platform/os/console_log.h"
#include "platform/os/local_clock.h"
#include "platform/os/settings.h"
#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/standins/platform_standins.h"
#include "platform/storage/preferences_store.h"
#include "platform/ui/ui_input.h"
#include "scenes/first_scene.h"

int main() {
    engine::ConsoleLog log;
    std::string error;
    const std::optional<engine::Settings> settings =
        engine::Settings::load(tiffinora::defaultSettingsJson(), std::nullopt, {}, &error);
    auto driver = engine::DesktopDriver::open({}, &log, &error);
    if (!settings || !driver) {
        return 1;
    }
    auto prefs = engine::PreferencesStore::inMemory();
    prefs->setInt("USERCONSENT", 1);
    engine::SystemClock clock;
    engine::Platform platform;
    platform.log = &log;
    platform.prefs = prefs.get();
    platform.clock = &clock;
    platform.settings = &*settings;
    driver->fill(platform);
    engine::PlatformStandIns standIns;
    engine::Scene scene(standIns.completed(platform));
    engine::UiInput input;
    input.install(scene);
    scene.build(tiffinora::buildFirstScene);
    scene.step(driver->pollInput());
    driver->render(scene);
    const char presented = '!';
    return write(STDOUT_FILENO, &presented, 1) == 1 ? 0 : 1;
}
