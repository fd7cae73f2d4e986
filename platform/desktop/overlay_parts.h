#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/scene/frame_input.h"
#include "platform/ui/draw_list.h"

namespace engine {

// What the desktop's sandbox sheets (the test ad, the test purchase) are drawn and played
// with: flat rectangles, white text, and an outline the navigation keys move between buttons.

DrawCommand overlayFill(const Rect& rect, Color color);
DrawCommand overlayText(const Rect& rect, std::string line, int size, const std::string& fontPath);

// The keys' outline over `count` buttons in a column: the first key shows it on the first
// button, Up and Down (Left and Right alike) move it round, Press takes the outlined one. A
// finger going down hides it again.
class OverlayFocus {
  public:
    explicit OverlayFocus(std::size_t count) : count_(count) {}

    // Back to the first button; an outline shown stays shown (for the next sheet too).
    void toFirst() { focused_ = 0; }
    void fingerDown() { keysUsed_ = false; }
    // The button a Press took, if this key pressed one.
    std::optional<std::size_t> key(const KeyEvent& event);
    // The outlined button, once a key was used.
    std::optional<std::size_t> focused() const {
        return keysUsed_ ? std::optional<std::size_t>(focused_) : std::nullopt;
    }

  private:
    std::size_t count_;
    std::size_t focused_ = 0;
    bool keysUsed_ = false;
};

}  // namespace engine
