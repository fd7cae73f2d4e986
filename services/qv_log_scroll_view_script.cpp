#include "services/qv_log_scroll_view_script.h"

#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"

namespace tiffinora {

void QVLogScrollViewScript::Button_ShowHideLogClicked() {
    engine::SceneObject* view = scrollview.get();
    if (view == nullptr) {
        return;
    }
    view->transform().setLocalPosition(visible ? engine::Vec3{1000, 0, 0} : engine::Vec3{0, 0, 0});
    visible = !visible;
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
