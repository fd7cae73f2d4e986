#pragma once

#include <string>
#include <string_view>

#include "platform/ui/widget.h"

namespace engine {

// Text on screen (SDL_ttf), in the widget's colour, wrapped to the widget's width and
// placed in its rectangle by `alignment`, vertically centred.
class Label : public Cloneable<Label, Widget> {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    // Adds to the end without copying what is already there: long logs grow in linear time.
    void append(std::string_view more) { text_.append(more); }

    int fontSize = 28;
    // A font of the resource store ("fonts/dejavu_sans"); empty is the game's own font.
    std::string font;
    TextAlignment alignment = TextAlignment::Centre;

    void draw(const UiNode& node, DrawList& out) const override;

  private:
    std::string text_;
};

}  // namespace engine
