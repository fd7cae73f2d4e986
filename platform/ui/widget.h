#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"
#include "platform/scene/rect.h"
#include "platform/ui/color.h"
#include "platform/ui/draw_list.h"

namespace engine {

struct UiNode;

// A rectangle on the design screen (720 x 1280, y up, origin at the centre) placed by its
// object's transform: size in design units, pivot in 0..1 of the size ((0, 0) is the
// bottom-left corner), depth orders drawing and hit testing among siblings' subtrees,
// colour and alpha multiply what it draws. Alpha also multiplies everything below the
// object, so fading a panel fades its content.
class Widget : public Behaviour {
  public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    int depth = 0;
    Color color;
    float alpha = 1;
    // Whether a finger on this widget stops there: buttons always catch taps; any other
    // widget only when this is set (a modal background that shields what lies below).
    bool raycastTarget = false;

    // The rectangle in the object's own space.
    Rect localRect() const;
    // The rectangle's bounding box on the design screen.
    Rect screenRect() const;
    // Whether a design-screen point lies on the rectangle (turned and scaled with its object).
    bool containsScreenPoint(Vec2 point) const;

    // Adds what this widget shows to the frame; `node` carries its place on the screen,
    // inherited alpha and clipping.
    virtual void draw(const UiNode& node, DrawList& out) const;

  protected:
    // A command filling this widget's rectangle (or `rect`, in the object's space) as
    // placed by `node`.
    DrawCommand rectangleCommand(const UiNode& node) const { return rectangleCommand(node, localRect()); }
    DrawCommand rectangleCommand(const UiNode& node, const Rect& rect) const;
};

}  // namespace engine
