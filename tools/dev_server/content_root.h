#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tiffinora::devserver {

// Folders below the root.
inline constexpr std::string_view kConfigFolder = "config";
inline constexpr std::string_view kPromoImagesFolder = "PromoImages";
inline constexpr std::string_view kPromoVideosFolder = "PromoVideos";
// The document for every bundle without one of its own.
inline constexpr std::string_view kDefaultConfigName = "default";
inline constexpr size_t kMaxPlainNameLength = 128;

// A name from a request that may become part of a file name: letters, digits, ".", "_" and
// "-", not starting with "." (so never "..", never a hidden file), never a path.
bool isPlainName(std::string_view name);

// The files the server answers with, all inside one root directory.
class ContentRoot {
  public:
    explicit ContentRoot(std::filesystem::path root);

    const std::filesystem::path& path() const { return root_; }

    // config/<bundle>.<platform>.xml, else config/<bundle>.xml, else config/default.xml,
    // the first that exists. The platform may be empty (then its step is skipped); both
    // names must be plain names, else nothing is chosen.
    std::optional<std::filesystem::path> configurationFile(std::string_view bundle,
                                                           std::string_view platform) const;
    // <folder>/<name> when `name` is a plain name and that file exists.
    std::optional<std::filesystem::path> mediaFile(std::string_view folder, std::string_view name) const;

  private:
    std::optional<std::filesystem::path> existingFile(std::string_view folder, const std::string& name) const;

    std::filesystem::path root_;
};

std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace tiffinora::devserver
