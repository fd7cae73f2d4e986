#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// A case's text made fit for a test name (letters, digits and '_' only), so parameterised
// tests are named by what they try rather than by their bytes: CTest names then stay the
// same from run to run and can be selected. "-1" reads "Minus1", "" reads "Empty".
inline std::string testName(std::string_view text) {
    if (text.empty()) {
        return "Empty";
    }
    std::string name;
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            name += c;
        } else if (c == '-') {
            name += "Minus";
        } else {
            name += '_';
        }
    }
    return name;
}

}  // namespace testing_support
