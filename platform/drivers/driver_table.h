#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/driver.h"

namespace engine {

class ConsoleLog;
class Settings;

// What a driver is opened with: the run's settings (window.*, headless.*) and log, and
// whether a run without a window keeps to the wall clock.
struct DriverSetup {
    const Settings& settings;
    ConsoleLog& log;
    // Frames wait for the wall clock, one configured step apart, as a device's would.
    bool paced = false;
};

// One row of the driver table: the name a run asks for and how the driver opens. `open`
// gives null, with the reason in `error`, when the driver cannot run here (no display).
struct DriverEntry {
    std::string_view name;
    std::unique_ptr<Driver> (*open)(const DriverSetup& setup, std::string* error);
};

// Every driver the game can run on: "desktop" (an SDL2 window) and "headless" (no display,
// for scripts, tests and servers). A new driver is its own files and one row here.
std::span<const DriverEntry> driverTable();

// The driver of that name, opened; null with the reason in `error` when there is no such
// driver or it cannot open.
std::unique_ptr<Driver> openDriver(std::string_view name, const DriverSetup& setup, std::string* error);

}  // namespace engine
