/*
 * Writes the translation of a fixed English text into its object's label, remembering what it
 * wrote to tell its own text from a later replacement.
 */
#include "presentation/translated_text.h"

#include "platform/os/translator.h"
#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"

namespace tiffinora {

void TranslatedText::translate() {
    engine::Label* label = object().getComponent<engine::Label>();
    // `shown_` starts empty, so a label that already holds text is skipped until markShown has
    // recorded that text.
    if (label == nullptr || label->text() != shown_) {
        return;
    }
    std::string text(engine::translated(*platform().translator, english));
    if (text != shown_) {
        label->setText(text);
        shown_ = std::move(text);
    }
}

void translateShownTexts(engine::Scene& scene) {
    for (TranslatedText* text : scene.findObjectsOfType<TranslatedText>()) {
        text->translate();
    }
}

}  // namespace tiffinora
