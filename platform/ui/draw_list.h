#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/media/texture.h"
#include "platform/scene/rect.h"
#include "platform/ui/color.h"

namespace engine {

class TextContent;

enum class TextAlignment { Left, Centre, Right };

// Render queues order drawing across the hierarchy: a higher queue draws later, on top.
// Everything draws in the transparent queue unless a material says otherwise.
inline constexpr int kTransparentQueue = 3000;

// One thing to draw, in design coordinates (720 x 1280, y up, origin at the centre): a
// rectangle of `size` centred on `centre`, turned by `angle` degrees anticlockwise.
// What fills it is a texture, a text or a flat colour, multiplied by `color`. A text is
// wrapped to the rectangle's width and centred on it vertically, or starts at its top.
struct DrawCommand {
    enum class Kind { Texture, Text, Fill };
    Kind kind = Kind::Fill;
    TextureHandle texture;
    // A label's text, which keeps its layout from frame to frame...
    std::shared_ptr<const TextContent> content;
    // ...or a short text of the moment (an overlay's caption), when there is no content.
    std::string text;
    std::string fontPath;
    int fontSize = 0;
    TextAlignment alignment = TextAlignment::Centre;
    bool textFromTop = false;
    Vec2 centre;
    Vec2 size;
    float angle = 0;
    bool flipX = false;
    bool flipY = false;
    Color color;
    std::optional<Rect> clip;
    int queue = kTransparentQueue;

    // The same command: a picture and a label's text compare by identity, not by their
    // pixels or their bytes, which may change in place (a video's frame, a growing log).
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

// What one frame draws, back to front. Cleared and built again every frame, it keeps its
// commands, and the storage of their texts, from one build to the next: a screen that does
// not change is drawn without allocating.
class DrawList {
  public:
    // The command as the list keeps it, for a widget to fill in more: a text assigned there
    // reuses the storage of the command that stood in its place before.
    DrawCommand& add(DrawCommand command);
    // Stable by queue: within a queue, hierarchy and depth order stand.
    void sortByQueue();
    std::span<const DrawCommand> commands() const { return {commands_.data(), size_}; }
    // Empties the list; the commands stay for their storage, letting go of their pictures and texts.
    void clear();

  private:
    // The first size_ are this build's; the rest are kept for their storage.
    std::vector<DrawCommand> commands_;
    std::size_t size_ = 0;
};

class Scene;

// What the active hierarchy of `scene` draws this frame, back to front: the walk's order
// (see walkUi), then stable by render queue.
void buildDrawList(const Scene& scene, DrawList& out);

}  // namespace engine
