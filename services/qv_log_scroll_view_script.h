#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace tiffinora {

// The on-screen log's show/hide button: moves `scrollview` out of view and back, shown at its
// newest entry (the end of the scroll view on its first child, when it has one). It toggles
// once each time it is enabled, so the log starts hidden.
class QVLogScrollViewScript : public engine::Cloneable<QVLogScrollViewScript> {
  public:
    engine::Ref<engine::SceneObject> scrollview;
    bool visible = true;

    void Button_ShowHideLogClicked();

    void onEnable() override { Button_ShowHideLogClicked(); }
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;
};

}  // namespace tiffinora
