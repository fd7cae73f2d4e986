#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tests/support/child_process.h"

namespace testing_support {

// An X display for tests that open real windows: the session's own when DISPLAY is set,
// otherwise a private Xvfb started for the test, whose number goes into DISPLAY until the
// object goes. Tests skip when neither can be had, or when xdotool (their synthetic input)
// is missing.
class TestDisplay {
  public:
    // Null, with the reason in `whyNot`, when no display can be had.
    static std::unique_ptr<TestDisplay> acquire(std::string* whyNot);
    ~TestDisplay();

    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

  private:
    TestDisplay() = default;
    std::unique_ptr<ChildProcess> xvfb_;
};

}  // namespace testing_support
