/*
 * Maps driver names to functions that build them from the run's settings. openDriver() looks the
 * name up and passes the setup on to the matching function, which returns the driver as the common
 * interface. A new driver needs an opening function and an entry in the table.
 */
#include "platform/drivers/driver_table.h"

#include <array>

#include "platform/desktop/desktop_driver.h"
#include "platform/headless/headless_driver.h"
#include "platform/os/settings.h"

namespace engine {

namespace {

std::unique_ptr<Driver> openDesktop(const DriverSetup& setup, std::string* error) {
    DesktopOptions options;
    options.width = static_cast<int>(setup.settings.getInt("window.width"));
    options.height = static_cast<int>(setup.settings.getInt("window.height"));
    options.vsync = setup.settings.getBool("window.vsync");
    options.renderer = *parseRendererChoice(setup.settings.getString("window.renderer"));
    options.fallbackFrameRate = static_cast<int>(setup.settings.getInt("window.fallbackFrameRate"));
    // Collected locally, so open() has a string to write to even when the caller passed no
    // `error`.
    std::string why;
    std::unique_ptr<DesktopDriver> driver = DesktopDriver::open(options, &setup.log, &why);
    if (!driver && error != nullptr) {
        *error = "cannot open the game window: " + why;
    }
    return driver;
}

// Has no failure to report, so the error parameter stays unnamed; an unpaced run is a fast one.
std::unique_ptr<Driver> openHeadless(const DriverSetup& setup, std::string*) {
    HeadlessOptions options;
    options.fast = !setup.paced;
    options.frameSeconds = setup.settings.getDouble("headless.frameSeconds");
    return std::make_unique<HeadlessDriver>(options, &setup.log);
}

// Static storage keeps the span from driverTable() valid for the whole run.
constexpr std::array kDrivers{
    DriverEntry{"desktop", openDesktop},
    DriverEntry{"headless", openHeadless},
};

}  // namespace

std::span<const DriverEntry> driverTable() {
    return kDrivers;
}

// Names must match exactly. Null means an unknown name or a driver that failed to open, and
// `error` may be null if the caller does not need the reason.
std::unique_ptr<Driver> openDriver(std::string_view name, const DriverSetup& setup, std::string* error) {
    for (const DriverEntry& entry : kDrivers) {
        if (entry.name == name) {
            return entry.open(setup, error);
        }
    }
    if (error != nullptr) {
        *error = "no driver named '" + std::string(name) + "'";
    }
    return nullptr;
}

}  // namespace engine
