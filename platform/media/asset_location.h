#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where the resource store lives, found from the program's own place rather than baked in
// at build time, so the same binary works in the build tree and wherever it is installed:
//   1. `overridden` (the TIFFINORA_ASSETS environment variable) when it is not empty;
//   2. <program dir>/../share/tiffinora/assets, the installed layout (bin/ beside share/; the
//      build compiles in the relative path its install rules use);
//   3. <program dir>/../assets, the build tree (build/bin beside build/assets).
// The first of 2 and 3 that is a directory wins; when neither is, the installed place is
// answered, and the store warns about each picture it then cannot find.
std::filesystem::path findAssetDirectory(std::string_view overridden,
                                         const std::filesystem::path& executable);

}  // namespace engine
