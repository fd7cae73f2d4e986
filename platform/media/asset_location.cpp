/*
 * Picks the asset folder by testing places relative to the program's folder, after an override
 * that is returned without a check.
 */
#include "platform/media/asset_location.h"

#include <system_error>

// The install rules' asset folder seen from the program's folder (CMakeLists.txt sets it).
#ifndef TIFFINORA_INSTALLED_ASSETS_FROM_PROGRAM
#define TIFFINORA_INSTALLED_ASSETS_FROM_PROGRAM "../share/tiffinora/assets"
#endif

namespace engine {

std::filesystem::path findAssetDirectory(std::string_view overridden,
                                         const std::filesystem::path& executable) {
    if (!overridden.empty()) {
        return std::filesystem::path(overridden);
    }
    const std::filesystem::path folder = executable.parent_path();
    // With the default path, /opt/game/bin/tiffinora gives /opt/game/share/tiffinora/assets;
    // normalising works on the text alone.
    const std::filesystem::path installed =
        (folder / TIFFINORA_INSTALLED_ASSETS_FROM_PROGRAM).lexically_normal();
    const std::filesystem::path buildTree = (folder / "../assets").lexically_normal();
    // Passing an error code makes a path that cannot be examined count as no directory instead of
    // throwing.
    std::error_code error;
    if (std::filesystem::is_directory(installed, error)) {
        return installed;
    }
    if (std::filesystem::is_directory(buildTree, error)) {
        return buildTree;
    }
    return installed;
}

}  // namespace engine
