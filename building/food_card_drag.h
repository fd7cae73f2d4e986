#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/ui/press_listener.h"

namespace engine {
class SceneObject;
}

namespace tiffinora {

// Whether a widget shown at or below `node` holds the design point: where a drop lands.
bool anyWidgetHolds(const engine::SceneObject& node, engine::Vec2 point);

// Lets a child carry a food card into the lunchbox. A finger that leaves the card across its
// row (more up or down than sideways; sideways still pages the row) lifts a picture of the
// food, `dragImage`, which follows the finger above everything. Let go over `dropArea` (the
// box), the card's button is clicked, so the food goes exactly where a tap puts it, locks
// and all; let go anywhere else, the picture glides back to the card (the drag tool on
// `dragImage` brings it home) and goes when it is there.
class FoodCardDrag : public engine::Cloneable<FoodCardDrag>, public engine::DragSource {
  public:
    // The box: a drop on any widget shown below it counts.
    engine::Ref<engine::SceneObject> dropArea;
    // The one lifted picture of the panel: a SpriteImage and a ToolController.
    engine::Ref<engine::SceneObject> dragImage;
    // The card's food picture (a SpriteImage), shown lifted and dimmed on the card meanwhile.
    engine::Ref<engine::SceneObject> picture;

    bool isCarrying() const { return carrying_; }

    bool beginsDrag(engine::Vec2 designMove) const override;
    void onBeginDrag(engine::Vec2 designPoint) override;
    void onDragTo(engine::Vec2 designPoint) override;
    void onEndDrag(engine::Vec2 designPoint) override;

    void onUpdate() override;
    bool isBusy() const override;
    void onDisable() override;
    void visitRefs(engine::RefVisitor& visitor) override;

  private:
    bool isOverDropArea(engine::Vec2 designPoint) const;
    // A design point in the space of the lifted picture's parent.
    engine::Vec3 toImageSpace(engine::Vec2 designPoint) const;
    void setPictureDimmed(bool dimmed) const;
    void putDown();

    bool carrying_ = false;
    bool returning_ = false;
    engine::Vec3 home_;
};

}  // namespace tiffinora
