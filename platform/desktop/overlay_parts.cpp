/*
 * Builds the rectangle and text draw commands and steps the outlined button index from key events.
 */
#include "platform/desktop/overlay_parts.h"

namespace engine {

DrawCommand overlayFill(const Rect& rect, Color color) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Fill;
    command.centre = rect.centre();
    command.size = {rect.width(), rect.height()};
    command.color = color;
    return command;
}

DrawCommand overlayText(const Rect& rect, std::string line, int size, const std::string& fontPath) {
    // The fill's white becomes the text's colour, and its rectangle the text's box.
    DrawCommand command = overlayFill(rect, {1, 1, 1, 1});
    command.kind = DrawCommand::Kind::Text;
    command.text = std::move(line);
    command.fontSize = size;
    command.fontPath = fontPath;
    return command;
}

std::optional<std::size_t> OverlayFocus::key(const KeyEvent& event) {
    if (!event.down) {
        return std::nullopt;
    }
    // The first key down, even Press, only reveals the outline, so a button is not taken before it
    // was seen outlined.
    if (!keysUsed_) {
        keysUsed_ = true;
        return std::nullopt;
    }
    switch (event.key) {
        case NavigationKey::Up:
        case NavigationKey::Left:
            // Adding `count_` first keeps the unsigned index from going below zero: with 3
            // buttons, 0 becomes (0 + 3 - 1) % 3 = 2.
            focused_ = (focused_ + count_ - 1) % count_;
            return std::nullopt;
        case NavigationKey::Down:
        case NavigationKey::Right:
            focused_ = (focused_ + 1) % count_;
            return std::nullopt;
        case NavigationKey::Press:
            break;
    }
    return focused_;
}

}  // namespace engine
