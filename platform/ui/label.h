#pragma once

#include <string>
#include <string_view>

#include "platform/scene/behaviour.h"
#include "platform/ui/widget.h"

namespace engine {

// Text on screen.
class Label : public Cloneable<Label, Widget> {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    // Adds to the end without copying what is already there: long logs grow in linear time.
    void append(std::string_view more) { text_.append(more); }

    int fontSize = 28;

  private:
    std::string text_;
};

}  // namespace engine
