/*
 * Show and a delayed call to Hide by name work together, so "Hide" must stay in the operation
 * table.
 */
#include "presentation/sign.h"

#include "platform/os/translator.h"
#include "platform/platform.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"

namespace tiffinora {

void Sign::Show(const std::string& text) {
    text_ = text;
    if (auto* label = object().getComponentInChildren<engine::Label>(true)) {
        // The label gets the translation, while text_ keeps the text as passed in.
        label->setText(std::string(engine::translated(*platform().translator, text)));
    }
    object().setActive(true);
    // Shown at 0 s and again at 1 s, the sign hides at 2.5 s by default, not at 1.5 s.
    cancelInvoke("Hide");
    invoke("Hide", seconds);
}

void Sign::Hide() {
    cancelInvoke("Hide");
    object().setActive(false);
}

const engine::OperationTable& Sign::operations() const {
    static const engine::OperationTable table =
        engine::OperationTable().add("Show", &Sign::Show).add("Hide", &Sign::Hide);
    return table;
}

}  // namespace tiffinora
