/*
 * Checks the list of drivers and the opening of one by name. A driver is opened with settings and
 * a log, then fills a Platform with its services and hands out frames of input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/drivers/driver_table.h"
#include "platform/os/console_log.h"
#include "platform/os/settings.h"
#include "platform/platform.h"
#include "platform/scene/frame_input.h"

namespace engine {
namespace {

Settings headlessSettings() {
    std::string error;
    // The frame time of 0.02 differs from a sixtieth of a second, so a driver that ignored the
    // setting would be noticed.
    std::optional<Settings> settings =
        Settings::load(R"({"headless": {"frameSeconds": 0.02}})", std::nullopt, {}, &error);
    EXPECT_TRUE(settings) << error;
    return *settings;
}

TEST(DriverTable, NamesTheDesktopAndTheHeadlessDriver) {
    std::vector<std::string_view> names;
    for (const DriverEntry& entry : driverTable()) {
        names.push_back(entry.name);
    }
    EXPECT_EQ(names, (std::vector<std::string_view>{"desktop", "headless"}));
}

TEST(DriverTable, AnUnknownNameIsAnErrorNamingIt) {
    ConsoleLog log;
    const Settings settings = headlessSettings();
    std::string error;
    // Failure is reported in two ways at once, a null driver and a text that quotes the requested
    // name.
    EXPECT_EQ(openDriver("console", {settings, log}, &error), nullptr);
    EXPECT_EQ(error, "no driver named 'console'");
}

TEST(DriverTable, TheHeadlessDriverFillsItsServicesAndStepsByTheSetting) {
    ConsoleLog log;
    const Settings settings = headlessSettings();
    std::string error;
    const std::unique_ptr<Driver> driver = openDriver("headless", {settings, log}, &error);
    ASSERT_TRUE(driver) << error;
    // The Platform starts out default-made, and the services checked below are read after fill()
    // has run.
    Platform platform;
    driver->fill(platform);
    EXPECT_NE(platform.resources, nullptr);
    EXPECT_NE(platform.audio, nullptr);
    EXPECT_NE(platform.video, nullptr);
    EXPECT_NE(platform.urlOpener, nullptr);
    EXPECT_FALSE(driver->hasWindow());
    EXPECT_DOUBLE_EQ(driver->nextFrameInput().deltaSeconds, 0.02);
}

}  // namespace
}  // namespace engine
