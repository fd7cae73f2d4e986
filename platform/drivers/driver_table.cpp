/*
 * Turns a driver's name into an opened driver. openDriver walks a constant table of names and
 * opening functions, and the first match's answer goes back as it is, be it a driver or null. The
 * opening functions translate the run's settings into the options of their own driver. The rows
 * are settled at compile time: an Emscripten build has the page's driver, any other build the
 * window's, and both have the headless one.
 */
#include "platform/drivers/driver_table.h"

#include <array>

#include "platform/headless/headless_driver.h"
#include "platform/os/settings.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_driver.h"
#else
#include "platform/desktop/desktop_driver.h"
#endif

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
std::unique_ptr<Driver> openWeb(const DriverSetup& setup, std::string* error) {
    // The reason is gathered here first, so the driver has somewhere to write even when the caller
    // passed no `error`.
    std::string why;
    std::unique_ptr<WebDriver> driver = WebDriver::open({}, &setup.log, &why);
    if (!driver && error != nullptr) {
        *error = "cannot start the game in the page: " + why;
    }
    return driver;
}
#else
std::unique_ptr<Driver> openDesktop(const DriverSetup& setup, std::string* error) {
    DesktopOptions options;
    options.width = static_cast<int>(setup.settings.getInt("window.width"));
    options.height = static_cast<int>(setup.settings.getInt("window.height"));
    options.vsync = setup.settings.getBool("window.vsync");
    options.renderer = *parseRendererChoice(setup.settings.getString("window.renderer"));
    options.fallbackFrameRate = static_cast<int>(setup.settings.getInt("window.fallbackFrameRate"));
    std::string why;
    std::unique_ptr<DesktopDriver> driver = DesktopDriver::open(options, &setup.log, &why);
    if (!driver && error != nullptr) {
        *error = "cannot open the game window: " + why;
    }
    return driver;
}
#endif

// Nothing here reports a failure, so the error parameter stays unnamed and untouched.
std::unique_ptr<Driver> openHeadless(const DriverSetup& setup, std::string*) {
    HeadlessOptions options;
    options.fast = !setup.paced;
    options.frameSeconds = setup.settings.getDouble("headless.frameSeconds");
    return std::make_unique<HeadlessDriver>(options, &setup.log);
}

// The web build has the browser's page where the desktop's has its window.
constexpr std::array kDrivers{
#ifdef __EMSCRIPTEN__
    DriverEntry{"web", openWeb},
#else
    DriverEntry{"desktop", openDesktop},
#endif
    DriverEntry{"headless", openHeadless},
};

}  // namespace

std::span<const DriverEntry> driverTable() {
    // The span only views the table, which lives as long as the program, so callers may keep it.
    return kDrivers;
}

std::unique_ptr<Driver> openDriver(std::string_view name, const DriverSetup& setup, std::string* error) {
    for (const DriverEntry& entry : kDrivers) {
        if (entry.name == name) {
            return entry.open(setup, error);
        }
    }
    // Reached only for an unknown name; a driver that failed to open has already returned null
    // with its own reason.
    if (error != nullptr) {
        *error = "no driver named '" + std::string(name) + "'";
    }
    return nullptr;
}

}  // namespace engine
