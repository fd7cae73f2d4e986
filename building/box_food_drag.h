#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/ui/press_listener.h"

namespace engine {
class SceneObject;
}

namespace tiffinora {

class LunchFriend;

// Lets a child carry a food of the finished box to the friend: while the friend waits, the
// food follows the finger; let go over the friend's mouth it is eaten, anywhere else it is
// back in its place at once. Before the friend is there a finger on the food does nothing of
// the kind (the food's tap is the panel's).
class BoxFoodDrag : public engine::Cloneable<BoxFoodDrag>, public engine::DragSource {
  public:
    engine::Ref<LunchFriend> eater;

    bool beginsDrag(engine::Vec2 designMove) const override;
    void onBeginDrag(engine::Vec2 designPoint) override;
    void onDragTo(engine::Vec2 designPoint) override;
    void onEndDrag(engine::Vec2 designPoint) override;

    void onDisable() override;
    void visitRefs(engine::RefVisitor& visitor) override;

  private:
    void putBack();

    bool carrying_ = false;
    // The food's place in the box, and where the finger held it from its centre.
    engine::Vec3 home_;
    engine::Vec2 grip_;
};

}  // namespace tiffinora
