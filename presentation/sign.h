#pragma once

#include <string>

#include "platform/scene/behaviour.h"

namespace tiffinora {

// A small sign that says something for a while: Show(text) writes the text into the first
// label below the sign's object, shows the object and hides it `seconds` later (counted
// afresh when it is shown again meanwhile).
class Sign : public engine::Cloneable<Sign> {
  public:
    float seconds = 1.5f;

    void Show(const std::string& text);
    void Hide();
    // The text shown last; empty before the first Show.
    const std::string& text() const { return text_; }

    const engine::OperationTable& operations() const override;

  private:
    std::string text_;
};

}  // namespace tiffinora
