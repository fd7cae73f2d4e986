#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/desktop/desktop_driver.h"
#include "platform/os/console_log.h"
#include "tests/support/test_display.h"

namespace testing_support {

// A test with a real window: a display (TestDisplay) and the desktop driver opened on it with
// its default options, the console captured. The test skips, saying why, when either cannot
// be had; a subclass's SetUp calls this one first and returns when IsSkipped().
class WindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string whyNot;
        display = TestDisplay::acquire(&whyNot);
        if (!display) {
            GTEST_SKIP() << whyNot;
        }
        log.setCapture(true);
        driver = engine::DesktopDriver::open({}, &log, &whyNot);
        if (!driver) {
            GTEST_SKIP() << whyNot;
        }
    }
    void TearDown() override {
        driver.reset();
        display.reset();
    }

    std::unique_ptr<TestDisplay> display;
    engine::ConsoleLog log;
    std::unique_ptr<engine::DesktopDriver> driver;
};

}  // namespace testing_support
