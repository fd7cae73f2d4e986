#pragma once

#include "presentation/paged_scroll_view.h"

namespace engine {
class SpriteImage;
}

namespace tiffinora {

// Pages a scroll view up and down, one page of grid cells per arrow tap, silently. Its
// arrows are the scene's to show and hide: this component never touches them.
class MyScrollViewVertical : public engine::Cloneable<MyScrollViewVertical, PagedScrollView> {
  public:
    static constexpr const char* kTypeName = "MyScrollViewVertical";

    engine::Ref<engine::SpriteImage> previousArrow;
    engine::Ref<engine::SpriteImage> nextArrow;

    // Nothing to do: the arrows stay as the scene sets them.
    void resetArrows() {}

    void visitRefs(engine::RefVisitor& visitor) override;

  protected:
    const char* typeName() const override { return kTypeName; }
    engine::Vec3 pageOffset(int cells) const override;
};

}  // namespace tiffinora
