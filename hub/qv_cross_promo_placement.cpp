/*
 * Ties the hub's cross promotion to its object being enabled or disabled, and does nothing while
 * no hub exists.
 */
#include "hub/qv_cross_promo_placement.h"

#include "hub/qv_utilities.h"

namespace tiffinora {

void QVCrossPromoPlacement::onEnable() {
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        hub->ShowCrossPromo();
    }
}

void QVCrossPromoPlacement::onDisable() {
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        hub->HideCrossPromo();
    }
}

}  // namespace tiffinora
