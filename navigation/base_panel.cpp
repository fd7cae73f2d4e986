/*
 * Tells a panel's first show from a later show of the same object. The first goes through onStart;
 * later ones go through the hooks, which act only once MenuDidDisappear has marked a started panel
 * as hidden. MenuWillAppear must come before MenuDidAppear, which clears that mark.
 */
#include "navigation/base_panel.h"

#include "navigation/panel_support.h"
#include "platform/scene/scene_object.h"

namespace tiffinora {

void BasePanel::BackBtnPressed() {
    if (const engine::Ref<GameNavigationController> controller = GameNavigationController::Instance()) {
        controller->PopMenu();
    }
}

void BasePanel::onCreate() {
    layout_.clear();
    recordLayout(object());
}

void BasePanel::recordLayout(const engine::SceneObject& node) {
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        engine::SceneObject* child = node.child(i);
        // Each object's own flag is kept, not its effective state, so a hidden parent does not
        // make its children count as off.
        layout_.emplace_back(child, child->activeSelf());
        recordLayout(*child);
    }
}

void BasePanel::onStart() {
    started_ = true;
    shown();
}

void BasePanel::shown() {
    showView(*this, toString(state));
    onShow();
}

void BasePanel::MenuWillAppear() {
    if (!hiddenSinceStart_) {
        return;
    }
    for (const auto& [node, active] : layout_) {
        if (node) {
            node->setActive(active);
        }
    }
}

void BasePanel::MenuDidAppear() {
    if (!hiddenSinceStart_) {
        return;
    }
    hiddenSinceStart_ = false;
    shown();
}

void BasePanel::MenuWillDisappear() {
    // Skips onHide for a panel that never started or is already hidden, so it pairs with an
    // earlier onShow.
    if (started_ && !hiddenSinceStart_) {
        onHide();
    }
}

void BasePanel::MenuDidDisappear() {
    hiddenSinceStart_ = started_;
}

const engine::OperationTable& BasePanel::operations() const {
    static const engine::OperationTable table =
        engine::OperationTable().add("BackBtnPressed", &BasePanel::BackBtnPressed);
    return table;
}

}  // namespace tiffinora
