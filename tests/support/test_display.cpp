/*
 * Searches PATH for the programs it needs, then settles on a display: a non-empty DISPLAY is used
 * as it stands, otherwise an Xvfb child is started and the number it prints is exported. Whether
 * `xvfb_` is set records which case applied, so the destructor leaves a session's own DISPLAY
 * alone.
 */
#include "tests/support/test_display.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace testing_support {

namespace {

std::filesystem::path onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr ? path : "/usr/bin";
    // `<=` lets an empty last entry be tried as well. Without a further colon, min() turns npos
    // into the size, and the next start lies past the end: "/bin:/usr/bin" gives starts 0 and 5,
    // then 14, which exceeds 13.
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(start, colon - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = colon + 1;
    }
    return {};
}

}  // namespace

std::unique_ptr<TestDisplay> TestDisplay::acquire(std::string* whyNot) {
    if (onPath("xdotool").empty()) {
        *whyNot = "xdotool is not installed";
        return nullptr;
    }
    std::unique_ptr<TestDisplay> display(new TestDisplay());
    const char* current = std::getenv("DISPLAY");
    if (current != nullptr && *current != '\0') {
        return display;
    }
    const std::filesystem::path server = onPath("Xvfb");
    if (server.empty()) {
        *whyNot = "no display and no Xvfb";
        return nullptr;
    }
    display->xvfb_ = std::make_unique<ChildProcess>(
        server.string(),
        // -noreset: without it the server resets when its last client leaves, and a window
        // opened while it resets finds no display.
        std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1024x1024x24", "-nolisten", "tcp",
                                 "-noreset"});
    const std::optional<std::string> number = display->xvfb_->readLine(std::chrono::seconds(10));
    if (!number || number->empty()) {
        *whyNot = "Xvfb did not start";
        return nullptr;
    }
    // Overwrites, because DISPLAY may be set but empty here.
    setenv("DISPLAY", (":" + *number).c_str(), 1);
    return display;
}

TestDisplay::~TestDisplay() {
    if (xvfb_) {
        unsetenv("DISPLAY");
    }
}

}  // namespace testing_support
