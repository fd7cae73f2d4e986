/*
 * Maps names from requests to files below one root directory and reads them. Names are checked
 * before any path is built from them, and the lookups then share one existence test. A refused
 * name and an absent file both come back as an empty result, so callers cannot tell them apart.
 */
#include "tools/dev_server/content_root.h"

#include <fstream>
#include <iterator>

namespace tiffinora::devserver {

bool isPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxPlainNameLength || name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        // Spelled out as ASCII ranges, so the locale has no say and slashes, spaces and bytes
        // outside ASCII are refused.
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                             c == '.' || c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

ContentRoot::ContentRoot(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> ContentRoot::configurationFile(std::string_view bundle,
                                                                    std::string_view platform) const {
    if (!isPlainName(bundle) || (!platform.empty() && !isPlainName(platform))) {
        return std::nullopt;
    }
    const std::string bundleName(bundle);
    if (!platform.empty()) {
        if (auto file = existingFile(kConfigFolder, bundleName + "." + std::string(platform) + ".xml")) {
            return file;
        }
    }
    if (auto file = existingFile(kConfigFolder, bundleName + ".xml")) {
        return file;
    }
    // A well-formed but unknown bundle ends up here, so the result is empty only if the default
    // document is absent too.
    return existingFile(kConfigFolder, std::string(kDefaultConfigName) + ".xml");
}

std::optional<std::filesystem::path> ContentRoot::mediaFile(std::string_view folder,
                                                            std::string_view name) const {
    // Only the name is checked; the folder goes into the path as given, so it should be one of the
    // fixed folder constants.
    if (!isPlainName(name)) {
        return std::nullopt;
    }
    return existingFile(folder, std::string(name));
}

std::optional<std::filesystem::path> ContentRoot::existingFile(std::string_view folder,
                                                               const std::string& name) const {
    std::filesystem::path file = root_ / folder / name;
    std::error_code error;
    // The overload with an error code does not throw: a path that cannot be examined counts as
    // absent, and so does a directory.
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives an empty string, not an empty optional.
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace tiffinora::devserver
