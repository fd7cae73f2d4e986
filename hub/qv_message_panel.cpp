/*
 * Fills the pop-up's two labels with the text it is given, and on OK asks the hub to hide the
 * pop-up instead of hiding its own object.
 */
#include "hub/qv_message_panel.h"

#include "hub/qv_utilities.h"
#include "platform/scene/ref_visitor.h"
#include "platform/ui/label.h"

namespace tiffinora {

void QVMessagePanel::ShowMessage(const std::string& title, const std::string& message) {
    // Each label is tested separately, so with one unset the other still gets its text.
    if (engine::Label* label = text_title.get()) {
        label->setText(title);
    }
    if (engine::Label* label = text_message.get()) {
        label->setText(message);
    }
}

void QVMessagePanel::Button_OkayClicked() {
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        hub->HideMessagePopUp();
    }
}

void QVMessagePanel::visitRefs(engine::RefVisitor& visitor) {
    visitor(text_title)(text_message);
}

const engine::OperationTable& QVMessagePanel::operations() const {
    static const engine::OperationTable table =
        engine::OperationTable().add("Button_OkayClicked", &QVMessagePanel::Button_OkayClicked);
    return table;
}

}  // namespace tiffinora
