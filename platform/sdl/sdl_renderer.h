#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/media/image.h"
#include "platform/media/qoi_reader.h"
#include "platform/os/console_log.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/prepared_picture.h"
#include "platform/ui/color.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/text_content.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Scene;

// Draws frames of the UI with an SDL renderer: the window's on the desktop, a software
// renderer on a memory surface for headless screenshots. What lies outside the screen or its
// clip is skipped before any work. A text is laid out into its content's TextLayout (again
// only where it changed) and drawn line by line, each line its own texture made when it
// first shows: a text of any length draws only what is on screen. It keeps the SDL textures
// of the pictures it has drawn (dropped once the picture is gone) and of the text lines it
// has drawn (dropped when unused for a while); a texture that cannot be made is remembered
// as such and not tried again every frame. A picture whose pixels are in a file is decoded
// here, once, straight into a texture at the size the letterbox draws it (the pictures a list
// draws first are decoded side by side, each on a thread of its own); a picture with no
// transparent pixel is drawn without blending where nothing fades or turns it. Textures of
// pictures and text lines not drawn for `unusedFrames` frames are given back.
class SdlRenderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer, ConsoleLog* log = nullptr);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer();

    // The colour of the design screen behind everything; the bars are black.
    Color background{0, 0, 0, 1};

    // Clears the output, then draws the scene's active hierarchy, letterboxed.
    void drawScene(const Scene& scene, const Letterbox& box);
    // Draws `list` over what is there.
    void drawList(const DrawList& list, const Letterbox& box);
    // Draws `list` again only inside `areas` (output pixels), each cleared to the bars and the
    // background first; the rest of the output keeps what it shows.
    void drawAreas(const DrawList& list, const Letterbox& box, std::span<const Rect> areas);
    // Clears to the bars and the background; drawScene does it itself.
    void clear(const Letterbox& box);
    // The output pixels that drawing `command` may touch (within its clip and the design
    // screen, a pixel of margin around); nothing when it draws nothing. A text is laid out
    // for it, as drawing it would.
    std::optional<Rect> extent(const DrawCommand& command, const Letterbox& box);
    // Ends a frame: forgets the textures of pictures and texts no longer used.
    void endFrame();

    SDL_Renderer* renderer() const { return renderer_; }

    // Pictures and texts not drawn for more than this many frames give their texture back;
    // drawn again, they are made again.
    std::uint64_t unusedFrames = 120;
    // A picture decoded for one letterbox scale is decoded again for another once it is this
    // many frames old; until then it is drawn scaled.
    std::uint64_t rescaleFrames = 30;
    // How many pictures have a texture now.
    std::size_t pictureCount() const { return textures_.size(); }
    // The pixel size of the texture kept for `picture`; false when none is kept.
    bool keptSize(const Texture& picture, int* width, int* height) const;
    // The text lines that hold a texture now (or a failure to make one): what drawing texts costs
    // in memory.
    std::size_t textLinesHeld() const;
    // How many text lines have been rasterised (or tried and failed) since the start.
    std::uint64_t textLinesRasterised() const { return textLinesRasterised_; }
    // The layout of a text of the moment (a command with `text` and no content) as last
    // drawn; null when it has not been drawn lately.
    const TextLayout* plainTextLayout(const std::string& text) const;

  private:
    struct CachedTexture {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;  // null: the file could not be decoded
        float scale = 1;                 // the letterbox scale a file was decoded for
        bool opaque = false;
        std::uint64_t lastUsed = 0;
        std::uint64_t madeAt = 0;
    };
    struct LineTexture {
        std::uint64_t end = 0;  // the line's end when it was made
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    // The drawn lines of one text in one font and size, by the position of their first byte.
    struct TextLines {
        std::weak_ptr<const TextContent> source;
        std::uint64_t generation = 0;
        std::string fontKey;
        std::unordered_map<std::uint64_t, LineTexture> lines;
        std::uint64_t lastUsed = 0;
    };
    struct PlainText {
        std::shared_ptr<TextContent> content;
        std::uint64_t lastUsed = 0;
    };

    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const;
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
    // A file's pixels at the size they are drawn, made off the renderer's thread: in a surface,
    // or straight into the texture that draws them.
    struct DecodedPicture {
        SurfacePtr surface;  // null, as `texture`: the file could not be decoded, for `error`
        TexturePtr texture;
        bool opaque = false;
        std::string error;
    };
    // A picture's prepared copy, read, and a streaming texture of its size locked for its pixels
    // to be decoded into. Only the software renderer's textures are their pixels; with it a
    // picture so decoded exists once, never as a surface and a copy.
    struct LockedPicture {
        std::string bytes;
        QoiHeader header;
        TexturePtr texture;
        void* pixels = nullptr;
        int pitch = 0;
    };
    std::optional<LockedPicture> lockForPrepared(const Texture& picture, float scale);
    // Decodes into the locked texture (any thread); the renderer's thread unlocks it after.
    static DecodedPicture decodeLocked(LockedPicture locked);
    // Unlocks what decodeLocked decoded into; a picture whose copy failed is decoded again
    // from its file.
    DecodedPicture unlocked(DecodedPicture decoded, const Texture& picture, float scale);
    // The picture in `file` at the size it is drawn at `scale`: with `tryCopy`, from the copy
    // the asset build prepared for that scale when there is a sound one; else decoded and scaled.
    static DecodedPicture decodePicture(const Texture& picture, float scale, bool tryCopy);
    // Decodes together the pictures of `list` that drawing it would decode one by one.
    void decodeNewPictures(const DrawList& list, const Letterbox& box);
    // True when `command` draws an opaque picture, as it is, over every pixel of `area`
    // (output pixels, on the screen): nothing under it shows there.
    bool coversOpaquely(const DrawCommand& command, const Letterbox& box, const Rect& area) const;
    // True when `cached` no longer fits `texture` drawn at `scale`.
    bool isStale(const CachedTexture& cached, const TextureHandle& texture, float scale) const;
    // True when drawing `texture` at `scale` would decode its file.
    bool makesPicture(const TextureHandle& texture, float scale) const;
    // While a drawing only gathers the pictures it would decode: notes the command's picture
    // if it is one still to make, and answers true so that nothing is drawn.
    bool collectInstead(const DrawCommand& command, float scale);
    const CachedTexture* textureFor(const TextureHandle& texture, float scale);
    CachedTexture makeTexture(const TextureHandle& texture, float scale);
    // Gives back the textures of pictures that are gone or, counted at `frame`, unused for
    // more than unusedFrames frames.
    void releasePictures(std::uint64_t frame);
    TTF_Font* fontFor(const std::string& path, int pixelSize);
    std::shared_ptr<const TextContent> contentOf(const DrawCommand& command);
    TextLines& linesOf(const std::shared_ptr<const TextContent>& content, const std::string& fontKey);
    const LineTexture& lineTexture(TextLines& lines, const TextContent& content, const TextLine& line,
                                   TTF_Font* font);
    void draw(const DrawCommand& command, const Letterbox& box);
    // Marks the list's pictures used and decodes the new ones, before it is drawn.
    void prepare(const DrawList& list, const Letterbox& box);
    // While extent() runs: notes what `touched` (output pixels) covers inside `visible` and
    // answers true, so that nothing is drawn.
    bool measureInstead(const Rect& touched, const Rect& visible);
    void drawText(const DrawCommand& command, const Letterbox& box, const Rect& target, const Rect& visible);
    // Clips to where the command may draw; the region in pixels, or nothing when empty.
    std::optional<Rect> applyClip(const DrawCommand& command, const Letterbox& box);
    static void destroy(TextLines& lines);

    SDL_Renderer* renderer_;
    ConsoleLog ownLog_;  // the log when none was given: it prints nothing
    ConsoleLog& log_;
    DrawList frame_;
    std::unordered_map<const Texture*, CachedTexture> textures_;
    std::unordered_map<const TextContent*, TextLines> texts_;
    std::unordered_map<std::string, PlainText> plainTexts_;
    std::unordered_map<std::string, TTF_Font*> fonts_;
    std::unordered_set<std::string> warnedPictures_;
    // Pictures decoded ahead of the drawing of the current list; taken when made.
    std::unordered_map<const Texture*, DecodedPicture> decoded_;
    // Set during the pass that finds the pictures a list will decode: drawing only collects.
    std::vector<TextureHandle>* collecting_ = nullptr;
    // Set while extent() runs: drawing only measures, into here.
    std::optional<Rect>* measuring_ = nullptr;
    // Set while the pictures of a list decode: texts make their lines' textures, drawing nothing.
    bool preparingTexts_ = false;
    // Set while drawAreas draws: nothing is drawn outside it.
    std::optional<Rect> area_;
    std::uint64_t frameNumber_ = 0;
    std::uint64_t textLinesRasterised_ = 0;
    bool ttfReady_ = false;
    bool software_ = false;  // SDL's software renderer: its textures are its pixels
    bool fontWarned_ = false;
};

}  // namespace engine
