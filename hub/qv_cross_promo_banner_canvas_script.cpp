/*
 * Keeps one banner canvas alive across scene loads and turns a tap into the hub's ItemClicked,
 * doing nothing while no hub exists.
 */
#include "hub/qv_cross_promo_banner_canvas_script.h"

#include "hub/qv_utilities.h"
#include "platform/scene/scene.h"

namespace tiffinora {

void QVCrossPromoBannerCanvasScript::onCreate() {
    scene().keepAlive(object());
    // The search counts this object too, so 1 means it is alone.
    if (scene().findObjectsOfType<QVCrossPromoBannerCanvasScript>().size() > 1) {
        scene().destroy(object());
    }
}

void QVCrossPromoBannerCanvasScript::BannerClicked() {
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        hub->ItemClicked();
    }
}

const engine::OperationTable& QVCrossPromoBannerCanvasScript::operations() const {
    static const engine::OperationTable table =
        engine::OperationTable().add("BannerClicked", &QVCrossPromoBannerCanvasScript::BannerClicked);
    return table;
}

}  // namespace tiffinora
