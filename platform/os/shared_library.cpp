/*
 * Wraps dlopen, dlsym and dlclose in an object that owns one handle.
 */
#include "platform/os/shared_library.h"

#include <dlfcn.h>

namespace engine {

std::unique_ptr<SharedLibrary> SharedLibrary::open(const std::string& name, std::string* error) {
    // RTLD_NOW makes unresolved functions fail here rather than at their first call; RTLD_NODELETE
    // keeps the library mapped after the destructor's dlclose.
    void* const handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        if (error != nullptr) {
            const char* reason = dlerror();
            *error = reason != nullptr ? std::string(reason) : name + ": cannot be opened";
        }
        return nullptr;
    }
    return std::make_unique<SharedLibrary>(Opened{handle}, name);
}

SharedLibrary::~SharedLibrary() {
    dlclose(handle_);
}

void* SharedLibrary::address(const char* symbol) const {
    return dlsym(handle_, symbol);
}

}  // namespace engine
