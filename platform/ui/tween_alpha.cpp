/*
 * Blends the alpha linearly over the already eased `t`; an object without a widget is left alone.
 */
#include "platform/ui/tween_alpha.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/widget.h"

namespace engine {

void TweenAlpha::apply(float t) {
    if (Widget* widget = object().getComponent<Widget>()) {
        widget->alpha = from + (to - from) * t;
    }
}

}  // namespace engine
