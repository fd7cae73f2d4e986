#pragma once

#include "platform/scene/math.h"
#include "platform/scene/rect.h"

namespace engine {

// Where the design screen lies in an output of some pixel size: as large as fits, centred,
// with black bars on the two sides that are left over. Pixels count from the top left, y
// down; design units from the centre, y up.
struct Letterbox {
    int outputWidth = 0;
    int outputHeight = 0;
    float scale = 1;  // pixels per design unit
    float left = 0;   // the design screen's top-left corner in pixels
    float top = 0;

    static Letterbox fit(int outputWidth, int outputHeight);

    float viewportWidth() const;
    float viewportHeight() const;
    Vec2 toDesign(Vec2 pixel) const;
    Vec2 toPixels(Vec2 design) const;
    // Whether a pixel lies on the design screen rather than on a bar.
    bool showsPixel(Vec2 pixel) const;
};

}  // namespace engine
