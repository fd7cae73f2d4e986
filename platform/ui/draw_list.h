#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/media/texture.h"
#include "platform/ui/color.h"
#include "platform/ui/rect.h"

namespace engine {

enum class TextAlignment { Left, Centre, Right };

// Render queues order drawing across the hierarchy: a higher queue draws later, on top.
// Everything draws in the transparent queue unless a material says otherwise.
inline constexpr int kTransparentQueue = 3000;

// One thing to draw, in design coordinates (720 x 1280, y up, origin at the centre): a
// rectangle of `size` centred on `centre`, turned by `angle` degrees anticlockwise.
// What fills it is a texture, a line of text or a flat colour, multiplied by `color`.
struct DrawCommand {
    enum class Kind { Texture, Text, Fill };
    Kind kind = Kind::Fill;
    TextureHandle texture;
    std::string text;
    std::string fontPath;
    int fontSize = 0;
    TextAlignment alignment = TextAlignment::Centre;
    Vec2 centre;
    Vec2 size;
    float angle = 0;
    bool flipX = false;
    bool flipY = false;
    Color color;
    std::optional<Rect> clip;
    int queue = kTransparentQueue;

    // The same drawing: a picture compares by identity, not by its pixels.
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

// What one frame draws, back to front.
class DrawList {
  public:
    void add(DrawCommand command) { commands_.push_back(std::move(command)); }
    // Stable by queue: within a queue, hierarchy and depth order stand.
    void sortByQueue();
    const std::vector<DrawCommand>& commands() const { return commands_; }
    void clear() { commands_.clear(); }
    friend bool operator==(const DrawList&, const DrawList&) = default;

  private:
    std::vector<DrawCommand> commands_;
};

class Scene;

// What the active hierarchy of `scene` draws this frame, back to front: the walk's order
// (see walkUi), then stable by render queue.
void buildDrawList(const Scene& scene, DrawList& out);

}  // namespace engine
