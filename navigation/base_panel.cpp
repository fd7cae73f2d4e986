#include "navigation/base_panel.h"

namespace tiffinora {

void BasePanel::BackBtnPressed() {
    if (const engine::Ref<GameNavigationController> controller = GameNavigationController::Instance()) {
        controller->PopMenu();
    }
}

const engine::OperationTable& BasePanel::operations() const {
    static const engine::OperationTable table =
        engine::OperationTable().add("BackBtnPressed", &BasePanel::BackBtnPressed);
    return table;
}

}  // namespace tiffinora
