#!/usr/bin/env bash
# The recipe "A driver" of docs/architecture.md, carried out on the copy of the tree: a third
# place to run, "silent" (fixed frames, no input, every service a do-nothing one), as its class
# in a folder of platform/ of its own, that folder in platform/'s order of layers, its row in
# the driver table, and its option on the command line. app/game_runtime.* is not touched. Then the driver table's test (which names
# every driver) and the app's tests must pass, and a script must run on it.
#   driver.sh WORK JOBS
source "$(dirname "$0")/recipe.sh" "$@"
begin_recipe

mkdir -p platform/silent
cat >platform/silent/silent_driver.h <<'SOURCE'
#pragma once

#include "platform/driver.h"
#include "platform/scene/frame_input.h"
#include "platform/standins/platform_standins.h"

namespace engine {

// A run with nothing behind it: frames a fixed step apart, back to back, no input, and every
// service of the place (resources, audio, video, the URL opener) a do-nothing one.
class SilentDriver final : public Driver {
  public:
    explicit SilentDriver(double frameSeconds) : frameSeconds_(frameSeconds) {}

    void fill(Platform& platform) override;
    FrameInput nextFrameInput() override;
    bool screenshot(const Scene& scene, const std::filesystem::path& file) override;

  private:
    double frameSeconds_;
    PlatformStandIns standIns_;
};

}  // namespace engine
SOURCE
cat >platform/silent/silent_driver.cpp <<'SOURCE'
#include "platform/silent/silent_driver.h"

#include "platform/platform.h"

namespace engine {

void SilentDriver::fill(Platform& platform) {
    platform = standIns_.completed(platform);
}

FrameInput SilentDriver::nextFrameInput() {
    FrameInput input;
    input.deltaSeconds = frameSeconds_;
    return input;
}

bool SilentDriver::screenshot(const Scene& /*scene*/, const std::filesystem::path& /*file*/) {
    return false;
}

}  // namespace engine
SOURCE

# Its folder among platform/'s own, above what it uses and below the table.
replace_text CMakeLists.txt 'set(TIFFINORA_PLATFORM_LAYERS os scene storage net media ads standins ui playback sdl headless desktop web drivers)' \
  'set(TIFFINORA_PLATFORM_LAYERS os scene storage net media ads standins ui playback sdl headless desktop web silent drivers)'

# Its row in the table, with what opens it from the run's settings.
replace_text platform/drivers/driver_table.cpp $'#include "platform/headless/headless_driver.h"\n' \
  $'#include "platform/headless/headless_driver.h"\n#include "platform/silent/silent_driver.h"\n'
replace_text platform/drivers/driver_table.cpp $'constexpr std::array kDrivers{' \
  $'std::unique_ptr<Driver> openSilent(const DriverSetup& setup, std::string*) {\n    return std::make_unique<SilentDriver>(setup.settings.getDouble("headless.frameSeconds"));\n}\n\nconstexpr std::array kDrivers{'
replace_text platform/drivers/driver_table.cpp $'    DriverEntry{"headless", openHeadless},\n' \
  $'    DriverEntry{"headless", openHeadless},\n    DriverEntry{"silent", openSilent},\n'

# Its option: a script run, as --headless is.
replace_text app/command_line.cpp $'    bool headless = false;\n' $'    bool headless = false;\n    bool silent = false;\n'
replace_text app/command_line.cpp 'options.headless ? "headless" : "desktop"' \
  'options.silent ? "silent" : options.headless ? "headless" : "desktop"'
replace_text app/command_line.cpp 'if (options.headless || status != 0 || quitReached) {' \
  'if (options.headless || options.silent || status != 0 || quitReached) {'
replace_text app/command_line.cpp $'    app.add_flag("--headless", options.headless, "Run without a window (needs --script)");\n' \
  $'    app.add_flag("--headless", options.headless, "Run without a window (needs --script)");\n    app.add_flag("--silent", options.silent, "Run a script with nothing behind it: no pictures, no sound");\n'

# The test that names every driver.
replace_text tests/platform/drivers/driver_table_test.cpp '(std::vector<std::string_view>{"desktop", "headless"})' \
  '(std::vector<std::string_view>{"desktop", "headless", "silent"})'

changed_files >"$work/driver.files"
build_recipe_targets
run_tests test_platform_drivers
run_tests test_app

printf '%s\n' 'frames 2' 'tap QVConsentPopUpPortrait/Button_Accept' 'wait 1' 'tap MainMenuPanel/PlayButton' \
  'wait 0.5' 'expect-active SelectionScene/Shapes/1' 'quit' >"$work/driver.script"
rm -rf "$work/driver.data"
"$build/bin/tiffinora" --silent --script "$work/driver.script" --data-dir "$work/driver.data" \
  >"$work/driver.out" 2>&1 || fail "the script did not run on the new driver: $(tail -n 5 "$work/driver.out")"
echo "recipes: a driver is two files added and three edited"
