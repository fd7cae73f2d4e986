/*
 * Turns resource names into textures, font files and sound files below one root directory, and
 * reads or writes single texture files. Both picture lookups go through load(), which consults the
 * loaded pictures, then the names known to be missing, and only then the disk. Since hits and
 * misses are both remembered, a picture file added or changed after its first lookup is not
 * noticed by the same store. Fonts have a cache of their own, while sounds are looked up on disk
 * at each call. Warnings about pictures and fonts share one set of keys, so each key is reported
 * once per store.
 */
#include "platform/media/resource_store.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/media/asset_location.h"
#include "platform/media/image.h"
#include "platform/media/image_library.h"
#include "platform/media/texture_decoding.h"
#include "platform/os/console_log.h"
#include "platform/os/executable_path.h"
#include "platform/os/whole_file.h"

namespace engine {

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The game's own font first, then the plain one the store also carries.
constexpr const char* kDefaultFonts[] = {"fonts/comfortaa_bold", "fonts/dejavu_sans"};

// Squares alternate by the parity of column plus row: pixel (0,0) gives 0+0 and is magenta, (16,0)
// gives 1+0 and is black, (16,16) gives 1+1 and is magenta again.
TextureHandle makePlaceholder() {
    auto texture = std::make_shared<Texture>();
    constexpr int kSide = 64;
    constexpr int kSquare = 16;
    texture->width = kSide;
    texture->height = kSide;
    texture->name = "placeholder";
    texture->rgba.resize(std::size_t{kSide} * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool magenta = ((x / kSquare) + (y / kSquare)) % 2 == 0;
            std::uint8_t* pixel = &texture->rgba[(std::size_t{static_cast<unsigned>(y)} * kSide + x) * 4];
            pixel[0] = magenta ? 255 : 0;
            pixel[1] = 0;
            pixel[2] = magenta ? 255 : 0;
            pixel[3] = 255;
        }
    }
    return texture;
}

}  // namespace

TextureHandle loadTextureFile(const std::filesystem::path& file, std::string* error) {
    const std::optional<std::string> bytes = readWholeFile(file);
    if (!bytes) {
        if (error != nullptr) {
            *error = "cannot open the file";
        }
        return nullptr;
    }
    return decodeTexture(*bytes, file.string(), kMaxImagePixels, error);
}

// Needs the pixels in memory: a texture from ResourceStore::load() has a size but an empty `rgba`,
// so it is refused here.
bool saveTexturePng(const Texture& texture, const std::filesystem::path& file, std::string* error) {
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.rgba.size() <
            static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4) {
        if (error != nullptr) {
            *error = "the texture has no pixels";
        }
        return false;
    }
    // The surface borrows the texture's pixels instead of copying them, so the texture must
    // outlive it; the row pitch is width * 4 because rows have no padding.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.rgba.data()), texture.width,
                                           texture.height, 32, texture.width * 4, SDL_PIXELFORMAT_RGBA32);
    std::string unavailable;
    const ImageLibrary* images = ImageLibrary::shared(&unavailable);
    const bool saved = surface != nullptr && images != nullptr && images->SavePNG(surface, file.c_str()) == 0;
    // The error text is taken before the surface is freed, so that the cleanup cannot replace it.
    // Without the image library SDL has no message to give, hence the separate text.
    if (!saved && error != nullptr) {
        *error = images != nullptr ? SDL_GetError() : unavailable;
    }
    SDL_FreeSurface(surface);
    return saved;
}

// `log_` may refer to this object's own `ownLog_`, which is one reason the store must not be
// copied.
ResourceStore::ResourceStore(std::filesystem::path root, ConsoleLog* log)
    : root_(std::move(root)), log_(log != nullptr ? *log : ownLog_) {}

std::filesystem::path ResourceStore::defaultRoot() {
    const char* overridden = std::getenv("TIFFINORA_ASSETS");
    return findAssetDirectory(overridden != nullptr ? overridden : "", executablePath());
}

const TextureHandle& ResourceStore::placeholder() {
    // One shared object for the whole process: isPlaceholder() compares handles, so a second
    // checkerboard would not be recognised.
    static const TextureHandle shared = makePlaceholder();
    return shared;
}

// Checks the name component by component. For "ui/a" the parts are "ui" and "a", then `start`
// becomes 5, past the size of 4, and the loop ends. For "ui/" `start` becomes 3, equal to the
// size, so one more round sees an empty part and refuses the name; "a//b" fails the same way.
bool ResourceStore::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return false;
    }
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t slash = name.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? name.size() : slash;
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

TextureHandle ResourceStore::texture(std::string_view path) {
    TextureHandle found = load(path, true);
    return found ? found : placeholder();
}

TextureHandle ResourceStore::findTexture(std::string_view path) {
    return load(path, false);
}

TextureHandle ResourceStore::load(std::string_view path, bool warn) {
    if (root_.empty()) {
        return nullptr;
    }
    const std::string key(path);
    // Only names that passed isSafeName() are ever stored, so a hit needs no second check.
    if (const auto it = textures_.find(key); it != textures_.end()) {
        return it->second;
    }
    // This must come before the path is joined: `root_ / "/x.png"` would drop the root altogether.
    if (!isSafeName(path)) {
        if (warn) {
            warnOnce(key, "Resource name '" + key +
                              "' is not a plain path inside the store; showing a placeholder");
        }
        return nullptr;
    }
    // findTexture() records a miss silently, so a later texture() call for the same name still has
    // its warning to give. A damaged picture is also listed here, but its key is already used up,
    // so no second message follows.
    if (missing_.contains(key)) {
        if (warn) {
            warnOnce(key, "Missing picture '" + key + "' in " + root_.string() + "; showing a placeholder");
        }
        return nullptr;
    }
    const std::filesystem::path file = root_ / (key + ".png");
    // The error_code overload does not throw; a file that cannot be examined counts as missing.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        missing_.insert(key);
        if (warn) {
            warnOnce(key, "Missing picture '" + key + "' in " + root_.string() + "; showing a placeholder");
        }
        return nullptr;
    }
    // Only the header is read here: the renderer decodes the pixels when it draws them.
    std::string error;
    const std::optional<ImageSize> size = readImageSize(file, &error);
    if (!size) {
        // A damaged file is reported whether or not the caller expected the picture.
        missing_.insert(key);
        warnOnce(key, "Cannot read picture '" + key + "' (" + error + "); showing a placeholder");
        return nullptr;
    }
    // `rgba` stays empty, so inMemory() is false and the pixels have to come from `file`.
    auto loaded = std::make_shared<Texture>();
    loaded->width = size->width;
    loaded->height = size->height;
    loaded->file = file;
    loaded->name = file.string();
    textures_.emplace(key, loaded);
    return loaded;
}

const std::filesystem::path& ResourceStore::fontPath(std::string_view name) {
    // Labels ask every frame: remember the answer, and look it up without making a key.
    if (const auto it = fonts_.find(name); it != fonts_.end()) {
        return it->second;
    }
    std::filesystem::path found = findFont(name);
    // Inserted only after findFont() returns, because that call may itself add the entry for the
    // empty name. Map nodes do not move, so references handed out earlier stay valid.
    return fonts_.insert_or_assign(std::string(name), std::move(found)).first->second;
}

std::filesystem::path ResourceStore::findFont(std::string_view name) {
    if (root_.empty()) {
        return {};
    }
    std::error_code ignored;
    if (name.empty()) {
        for (const char* candidate : kDefaultFonts) {
            const std::filesystem::path file = root_ / (std::string(candidate) + ".ttf");
            if (std::filesystem::is_regular_file(file, ignored)) {
                return file;
            }
        }
        // The "font:" prefix keeps font warnings apart from those of a picture with the same name.
        warnOnce("font:", "No font in " + root_.string() + "/fonts; using " + kSystemFont);
        return kSystemFont;
    }
    if (isSafeName(name)) {
        const std::filesystem::path file = root_ / (std::string(name) + ".ttf");
        if (std::filesystem::is_regular_file(file, ignored)) {
            return file;
        }
    }
    warnOnce("font:" + std::string(name), "Missing font '" + std::string(name) + "'; using the default font");
    // The recursion is one level deep: the empty name never reaches this line.
    return fontPath({});
}

std::optional<std::filesystem::path> ResourceStore::soundPath(std::string_view name) const {
    if (root_.empty() || !isSafeName(name)) {
        return std::nullopt;
    }
    std::error_code ignored;
    // A .wav file wins when both exist.
    for (const char* extension : {".wav", ".ogg"}) {
        const std::filesystem::path file = root_ / (std::string(name) + extension);
        if (std::filesystem::is_regular_file(file, ignored)) {
            return file;
        }
    }
    return std::nullopt;
}

void ResourceStore::warnOnce(const std::string& key, const std::string& text) {
    if (warned_.insert(key).second) {
        log_.warning(text);
    }
}

}  // namespace engine
