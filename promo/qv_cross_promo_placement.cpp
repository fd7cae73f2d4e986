/*
 * Shows the hub's cross promotion while this object is enabled and hides it afterwards, doing
 * nothing without a hub.
 */
#include "promo/qv_cross_promo_placement.h"

#include "hub/qv_utilities.h"

namespace tiffinora {

void QVCrossPromoPlacement::onEnable() {
    if (QVUtilities* hub = QVUtilities::Instance()) {
        hub->ShowCrossPromo();
    }
}

void QVCrossPromoPlacement::onDisable() {
    if (QVUtilities* hub = QVUtilities::Instance()) {
        hub->HideCrossPromo();
    }
}

}  // namespace tiffinora
