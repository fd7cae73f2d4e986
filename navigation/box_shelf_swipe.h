#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/ui/press_listener.h"

namespace tiffinora {

class BoxShelf;

// A finger that goes across a thumbnail of the box shelf, more sideways than up or down,
// turns the shelf's page when it is let go (BoxShelf::Swiped) instead of tapping the box.
class BoxShelfSwipe : public engine::Cloneable<BoxShelfSwipe>, public engine::DragSource {
  public:
    engine::Ref<BoxShelf> shelf;

    bool beginsDrag(engine::Vec2 designMove) const override;
    void onBeginDrag(engine::Vec2 designPoint) override { start_ = designPoint; }
    void onDragTo(engine::Vec2) override {}
    void onEndDrag(engine::Vec2 designPoint) override;
    void visitRefs(engine::RefVisitor& visitor) override;

  private:
    engine::Vec2 start_;
};

}  // namespace tiffinora
