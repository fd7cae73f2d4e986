/*
 * Gives one press of the back key to the first thing found open, testing the hub's overlays first
 * and then the shelf, the corner and the menus in the scene. Each branch returns at once, so a
 * press closes one layer, and the order of the tests is the order of closing.
 */
#include "navigation/back_key.h"

#include "hub/qv_message_panel.h"
#include "hub/qv_utilities.h"
#include "navigation/box_shelf.h"
#include "navigation/corner_menu.h"
#include "navigation/grown_ups_corner.h"
#include "platform/scene/scene.h"
#include "services/parental_gate.h"

namespace tiffinora {

bool closeWhatIsOnTop(engine::Scene& scene) {
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        if (ParentalGate* gate = hub->parentalGate.get(); gate != nullptr && gate->isAsking()) {
            gate->Button_CloseClicked();
            return true;
        }
        if (engine::SceneObject* messages = hub->qvMessagePanel.get();
            messages != nullptr && messages->activeInHierarchy()) {
            // Closing goes through the panel's own Okay handler where there is one; a bare object
            // is just switched off, so the key still closes it.
            if (auto* panel = messages->getComponent<QVMessagePanel>()) {
                panel->Button_OkayClicked();
            } else {
                messages->setActive(false);
            }
            return true;
        }
        for (const engine::Ref<engine::SceneObject>& consent :
             {hub->consentPopUpPortrait, hub->consentPopUpLandscape}) {
            if (consent && consent->activeInHierarchy()) {
                // The key is swallowed with the pop-up left open, since game time stays frozen
                // until ConsentReceived gets an answer.
                return true;
            }
        }
    }
    for (BoxShelf* shelf : scene.findObjectsOfType<BoxShelf>()) {
        if (!shelf->shownLarge().empty()) {
            shelf->CloseLarge();
            return true;
        }
    }
    for (GrownUpsCorner* corner : scene.findObjectsOfType<GrownUpsCorner>()) {
        if (corner->CloseOpenCard()) {
            return true;
        }
    }
    for (BaseButtonsMenu* menu : scene.findObjectsOfType<BaseButtonsMenu>()) {
        if (menu->menuExpanded()) {
            // Sliding in; a menu still sliding out is not armed and takes the key all the same.
            menu->OnMenuButtonClicked();
            return true;
        }
    }
    return false;
}

}  // namespace tiffinora
