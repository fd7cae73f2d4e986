/*
 * Fits the design screen into an output and converts points between the two, using the scale and
 * corner that the fit computed.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>

#include "platform/ui/design_screen.h"

namespace engine {

Letterbox Letterbox::fit(int outputWidth, int outputHeight) {
    Letterbox box;
    box.outputWidth = outputWidth;
    box.outputHeight = outputHeight;
    if (outputWidth <= 0 || outputHeight <= 0) {
        // Zero scale gives an empty viewport, so no pixel counts as shown and toDesign returns
        // early instead of dividing by zero.
        box.scale = 0;
        return box;
    }
    // The tighter axis decides: an output 2 times the design width and 3 times its height gets
    // scale 2, leaving half a design height in design units split above and below.
    box.scale = std::min(static_cast<float>(outputWidth) / kDesignScreen.width,
                         static_cast<float>(outputHeight) / kDesignScreen.height);
    box.left = (static_cast<float>(outputWidth) - box.viewportWidth()) * 0.5f;
    box.top = (static_cast<float>(outputHeight) - box.viewportHeight()) * 0.5f;
    return box;
}

float Letterbox::viewportWidth() const {
    return kDesignScreen.width * scale;
}

float Letterbox::viewportHeight() const {
    return kDesignScreen.height * scale;
}

Vec2 Letterbox::toDesign(Vec2 pixel) const {
    if (scale <= 0) {
        return {};
    }
    // The viewport's top-left pixel maps to minus half the width and plus half the height.
    return {(pixel.x - left) / scale - kDesignScreen.width * 0.5f,
            kDesignScreen.height * 0.5f - (pixel.y - top) / scale};
}

Vec2 Letterbox::toPixels(Vec2 design) const {
    return {left + (design.x + kDesignScreen.width * 0.5f) * scale,
            top + (kDesignScreen.height * 0.5f - design.y) * scale};
}

bool Letterbox::showsPixel(Vec2 pixel) const {
    return pixel.x >= left && pixel.x < left + viewportWidth() && pixel.y >= top &&
           pixel.y < top + viewportHeight();
}

}  // namespace engine
