/*
 * Toggles the log view by moving it rather than deactivating it, with `visible` recording which of
 * the two positions it was last given.
 */
#include "services/qv_log_scroll_view_script.h"

#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/scroll_view.h"

namespace tiffinora {

void QVLogScrollViewScript::Button_ShowHideLogClicked() {
    engine::SceneObject* view = scrollview.get();
    // Returning before the flip keeps `visible` in step with the position.
    if (view == nullptr) {
        return;
    }
    // `visible` still holds the old state here: true moves the view to x = 1000, false brings it
    // back to the origin.
    view->transform().setLocalPosition(visible ? engine::Vec3{1000, 0, 0} : engine::Vec3{0, 0, 0});
    visible = !visible;
    // Shown, the log opens at its newest entry.
    if (visible) {
        engine::SceneObject* content = view->childCount() > 0 ? view->child(0) : nullptr;
        if (engine::ScrollView* scroll =
                content != nullptr ? content->getComponent<engine::ScrollView>() : nullptr) {
            scroll->scrollToEnd();
        }
    }
}

void QVLogScrollViewScript::visitRefs(engine::RefVisitor& visitor) {
    visitor(scrollview);
}

const engine::OperationTable& QVLogScrollViewScript::operations() const {
    static const engine::OperationTable table = engine::OperationTable().add(
        "Button_ShowHideLogClicked", &QVLogScrollViewScript::Button_ShowHideLogClicked);
    return table;
}

}  // namespace tiffinora
