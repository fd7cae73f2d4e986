#pragma once

#include <filesystem>

namespace engine {

// The running program's own file, as the kernel names it (/proc/self/exe); empty when it
// cannot be read. Lets an installed program find the files installed beside it.
std::filesystem::path executablePath();

}  // namespace engine
