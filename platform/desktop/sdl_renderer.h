#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/desktop/letterbox.h"
#include "platform/ui/color.h"
#include "platform/ui/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class ConsoleLog;
class Scene;

// Draws frames of the UI with an SDL renderer: the window's on the desktop, a software
// renderer on a memory surface for headless screenshots. It keeps the SDL textures of the
// pictures it has drawn and of the texts it has set, dropped when unused for a while. A
// picture whose pixels are in a file is decoded here, once, straight into the renderer's
// format at the size the letterbox draws it; a picture with no transparent pixel is drawn
// without blending where nothing fades or turns it.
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
    // Clears to the bars and the background; drawScene does it itself.
    void clear(const Letterbox& box);
    // Ends a frame: forgets the textures of pictures and texts no longer used.
    void endFrame();

    SDL_Renderer* renderer() const { return renderer_; }

    // Pictures and texts not drawn for more than this many frames give their texture back;
    // drawn again, they are made again.
    std::uint64_t unusedFrames = 120;
    // How many pictures and texts have a texture now.
    std::size_t textureCount() const { return textures_.size() + texts_.size(); }
    // The pixel size of the texture kept for `picture`; false when none is kept.
    bool keptSize(const Texture& picture, int* width, int* height) const;

  private:
    struct CachedTexture {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;  // null: the file could not be decoded
        float scale = 1;                 // the letterbox scale a file was decoded for
        bool opaque = false;
        std::uint64_t lastUsed = 0;
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    const CachedTexture* textureFor(const TextureHandle& texture, float scale);
    CachedTexture makeTexture(const TextureHandle& texture, float scale);
    // Gives back the textures of pictures that are gone or, counted at `frame`, unused for
    // more than unusedFrames frames.
    void releasePictures(std::uint64_t frame);
    const CachedText* textFor(const DrawCommand& command, int pixelSize, int wrapWidth);
    TTF_Font* fontFor(const std::string& path, int pixelSize);
    void draw(const DrawCommand& command, const Letterbox& box);
    bool applyClip(const DrawCommand& command, const Letterbox& box);

    SDL_Renderer* renderer_;
    ConsoleLog* log_;
    DrawList frame_;
    std::unordered_map<const Texture*, CachedTexture> textures_;
    std::unordered_map<std::string, CachedText> texts_;
    std::unordered_map<std::string, TTF_Font*> fonts_;
    std::unordered_set<std::string> warnedPictures_;
    std::uint64_t frameNumber_ = 0;
    bool ttfReady_ = false;
    bool fontWarned_ = false;
};

}  // namespace engine
