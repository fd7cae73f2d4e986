/*
 * Resolves the kernel's link without throwing; any failure becomes an empty path.
 */
#include "platform/os/executable_path.h"

#include <system_error>

namespace engine {

std::filesystem::path executablePath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

}  // namespace engine
