#include "platform/media/asset_location.h"

#include <system_error>

namespace engine {

std::filesystem::path findAssetDirectory(std::string_view overridden,
                                         const std::filesystem::path& executable) {
    if (!overridden.empty()) {
        return std::filesystem::path(overridden);
    }
    const std::filesystem::path prefix = executable.parent_path().parent_path();
    const std::filesystem::path installed = prefix / kInstalledAssetDirectory;
    const std::filesystem::path buildTree = prefix / "assets";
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
