#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/scene/rect.h"
#include "platform/ui/draw_list.h"

namespace engine {

class TextContent;

// What a window shows: the draw list of the frame presented last, the state of its texts
// and the output pixels each of its commands touched. It says whether a new frame would
// draw the same, and where a new frame draws anything differently, so that only those areas
// are drawn and presented again.
class ShownFrame {
  public:
    // Where one command draws, in output pixels; nothing when it draws nothing.
    using Extents = std::vector<std::optional<Rect>>;

    // Whether `next` draws exactly what is shown: the same commands (pictures by identity)
    // and the same state of each label's text.
    bool showsAlready(const DrawList& next) const;
    // The areas where `next`, whose commands touch `extents`, draws differently from what is
    // shown: where a changed, added or removed command touched or touches. Overlapping areas
    // are joined, and the closest joined further until there are at most `maxAreas`.
    std::vector<Rect> changedAreas(const DrawList& next, const Extents& extents, std::size_t maxAreas) const;
    // `next` is shown now (the two lists swap, `next` keeping the old one's storage).
    void show(DrawList& next, Extents& extents);
    // Nothing is known to be shown (the window lost its contents).
    void forget();
    const DrawList& list() const { return list_; }

  private:
    // A label's text as drawn: its content changes in place, and every change moves one of
    // these (a new text its generation, growth its end, a cut at the front its start).
    struct TextStamp {
        std::uint64_t generation = 0;
        std::uint64_t start = 0;
        std::uint64_t end = 0;
        static TextStamp of(const DrawCommand& command);
        friend bool operator==(const TextStamp&, const TextStamp&) = default;
    };
    bool drawsAsShown(const DrawCommand& command, std::size_t shown) const;

    DrawList list_;
    std::vector<TextStamp> texts_;
    Extents extents_;
};

// Joins overlapping rectangles, then the pairs whose union adds the least area until at most
// `maxAreas` are left.
std::vector<Rect> joinAreas(std::vector<Rect> areas, std::size_t maxAreas);

}  // namespace engine
