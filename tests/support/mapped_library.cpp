/*
 * Asks the dynamic loader for a handle with RTLD_NOLOAD, which never loads anything new.
 */
#include "tests/support/mapped_library.h"

#include <dlfcn.h>

namespace testing_support {

bool isLibraryMapped(const std::string& soname) {
    void* const handle = dlopen(soname.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    // A handle found this way adds a reference, which dlclose gives back.
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

}  // namespace testing_support
