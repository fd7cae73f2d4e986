#pragma once

#include <string>

#include "platform/scene/behaviour.h"

namespace engine {
class Scene;
}  // namespace engine

namespace tiffinora {

// A label's fixed text in the player's language: `english` as the message catalog has it,
// translated whenever its object is switched on (a panel's copy, a pop-up shown) and when the
// language changes. A label whose text the code has since replaced with one of its own (a
// sign's message, a switch's state) is left as it is.
class TranslatedText : public engine::Cloneable<TranslatedText> {
  public:
    std::string english;

    // Writes the translation into the label of this object, unless the code changed its text.
    void translate();
    // What translate() last wrote; the text the label is known to hold.
    const std::string& shown() const { return shown_; }
    void markShown(std::string text) { shown_ = std::move(text); }

    void onEnable() override { translate(); }

  private:
    std::string shown_;
};

// Translates every active fixed text of the scene again: after the player's language changed.
void translateShownTexts(engine::Scene& scene);

}  // namespace tiffinora
