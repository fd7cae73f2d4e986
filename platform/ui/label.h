#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/text_content.h"
#include "platform/ui/widget.h"

namespace engine {

// Text on screen (SDL_ttf), in the widget's colour, wrapped to the widget's width and
// placed in its rectangle by `alignment`, vertically centred. The renderer lays the text out
// once per change (only the new part when it grew) and draws only the lines on screen.
class Label : public Cloneable<Label, Widget> {
  public:
    Label() = default;
    // A copy has its own text.
    Label(const Label& other);
    Label& operator=(const Label&) = delete;

    // A copy of the text; textSize() when only its length is wanted.
    std::string text() const { return std::string(content_->text()); }
    std::size_t textSize() const { return content_->text().size(); }
    void setText(std::string text) { content_->assign(std::move(text)); }
    // Adds to the end without copying what is already there: long logs grow in linear time.
    void append(std::string_view more) { content_->append(more); }
    // Drops the first `count` bytes; the lines after them keep their layout.
    void eraseFront(std::size_t count) { content_->eraseFront(count); }

    int fontSize = 28;
    // A font of the resource store ("fonts/dejavu_sans"); empty is the game's own font.
    std::string font;
    TextAlignment alignment = TextAlignment::Centre;
    // The rectangle's height follows the laid-out text (as last drawn), and the text starts
    // at its top: a scroll view's content that grows with its text.
    bool fitHeightToText = false;

    void draw(const UiNode& node, DrawList& out) const override;
    void onUpdate() override;
    bool isBusy() const override;

  private:
    std::shared_ptr<TextContent> content_ = std::make_shared<TextContent>();
};

}  // namespace engine
