#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/media/texture.h"
#include "platform/os/console_log.h"

namespace engine {

// The application's built-in resources: the files that the asset build writes into the
// store directory (${build}/assets, or share/tiffinora/assets once installed). Pictures are named by their
// path below the store without extension ("items/burger/1", "ui/button_sound"); sprites and textures are the
// same files. A missing, unreadable or corrupt picture gives one warning and a visible
// placeholder (a magenta and black checkerboard), never a crash; so does a name that
// tries to leave the store.
class ResourceStore {
  public:
    explicit ResourceStore(std::filesystem::path root, ConsoleLog* log = nullptr);
    // The store of a place without resources: every picture is the placeholder and no
    // font or sound is found, all without a warning.
    ResourceStore() : ResourceStore(std::filesystem::path()) {}
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    // The directory in TIFFINORA_ASSETS when set, else the store installed or built beside
    // this program (see findAssetDirectory).
    static std::filesystem::path defaultRoot();
    const std::filesystem::path& root() const { return root_; }

    // The picture at `path`, or the placeholder with a warning. The store reads the file's
    // header only (its size, and that it is a PNG or JPEG); the pixels stay in the file until
    // a renderer draws them.
    TextureHandle texture(std::string_view path);
    TextureHandle sprite(std::string_view name) { return texture(name); }
    // The picture at `path`, or null without a warning: for resources that may be absent.
    TextureHandle findTexture(std::string_view path);

    static const TextureHandle& placeholder();
    static bool isPlaceholder(const TextureHandle& texture) { return texture == placeholder(); }

    // The font file of that name ("fonts/dejavu_sans"); the empty name is the game's own
    // font. A missing font falls back, with one warning, to Debian's DejaVu Sans; a store
    // without resources has no font (the empty path).
    const std::filesystem::path& fontPath(std::string_view name = {});
    // The sound file of that name ("sounds/click", as .wav or .ogg), if there is one.
    std::optional<std::filesystem::path> soundPath(std::string_view name) const;

    // A name is a relative path of plain components: no "..", no root, no backslash.
    static bool isSafeName(std::string_view name);

  private:
    TextureHandle load(std::string_view path, bool warn);
    std::filesystem::path findFont(std::string_view name);
    void warnOnce(const std::string& key, const std::string& text);

    std::filesystem::path root_;
    ConsoleLog ownLog_;  // the log when none was given: it prints nothing
    ConsoleLog& log_;
    std::unordered_map<std::string, TextureHandle> textures_;
    std::unordered_set<std::string> missing_;
    std::unordered_set<std::string> warned_;
    std::map<std::string, std::filesystem::path, std::less<>> fonts_;
};

// Decodes a PNG or JPEG file into a texture with its pixels in memory; null when it cannot be read or
// decoded, with the reason in `error`.
TextureHandle loadTextureFile(const std::filesystem::path& file, std::string* error);
// Writes a texture as a PNG file; false, with the reason in `error`, when it cannot.
bool saveTexturePng(const Texture& texture, const std::filesystem::path& file, std::string* error);

}  // namespace engine
