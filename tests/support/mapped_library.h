#pragma once

#include <string>

namespace testing_support {

// Whether the shared object `soname` ("libcurl.so.4") is mapped into this process, asked
// without mapping it.
bool isLibraryMapped(const std::string& soname);

}  // namespace testing_support
