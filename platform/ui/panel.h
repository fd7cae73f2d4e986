#pragma once

#include "platform/scene/math.h"
#include "platform/ui/widget.h"

namespace engine {

// A widget whose rectangle clips everything drawn on its object and below it: what lies
// outside is neither drawn nor touchable. A scroll view moves its panel's object and keeps
// the clipped region still on screen through `clipOffset`.
class Panel : public Cloneable<Panel, Widget> {
  public:
    bool clipping = true;
    // Where the clipped region lies relative to the panel's rectangle, in its own space.
    Vec2 clipOffset;

    // The clipped region in the panel's own space.
    Rect clipRect() const { return localRect().translated(clipOffset); }
    // Moves the panel's object to `localPosition` (in its parent's space) and shifts the
    // clip offset back, so the content moves under a region that stays where it is.
    void moveContentTo(Vec3 localPosition);
};

}  // namespace engine
