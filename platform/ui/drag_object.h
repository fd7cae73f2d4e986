#pragma once

#include "platform/scene/behaviour.h"
#include "platform/ui/press_listener.h"

namespace engine {

// Moves its object with the finger while a button on the object is pressed (a dragged tool).
class DragObject : public Cloneable<DragObject>, public DragListener {
  public:
    void onDrag(Vec2 designDelta) override;
};

}  // namespace engine
