#pragma once

#include "presentation/paged_scroll_view.h"

namespace tiffinora {

// Pages a scroll view sideways, one page of grid cells per arrow tap, with the click sound
// on every page button. After every frame's work (and a dragged row's settling on its page)
// it shows each arrow only while there is
// content beyond it (along `movement`), comparing the first and last cells with where the
// arrows stood at start-up.
class MyScrollView : public engine::Cloneable<MyScrollView, PagedScrollView> {
  public:
    static constexpr const char* kTypeName = "MyScrollView";

    engine::Ref<engine::SceneObject> previousArrow;
    engine::Ref<engine::SceneObject> nextArrow;

    // The arrow rule.
    void resetArrows();

    void onLateUpdate() override {
        PagedScrollView::onLateUpdate();
        resetArrows();
    }
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  protected:
    const char* typeName() const override { return kTypeName; }
    engine::Vec3 pageOffset(int cells) const override;
    void pageTurned() override;
    void started() override;
};

}  // namespace tiffinora
