#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// A rectangle on the design screen (720 x 1280, y up, origin at the centre) placed by its
// object's transform: size in design units, pivot in 0..1 of the size, depth orders drawing
// and hit testing among siblings' subtrees, colour and alpha multiply what it draws.
class Widget : public Behaviour {
  public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    int depth = 0;
    Color color;
    float alpha = 1;
};

}  // namespace engine
