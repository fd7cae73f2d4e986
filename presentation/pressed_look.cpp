/*
 * Saves the object's scale and widget colours on a press and writes them back on the release.
 * Disabling takes the release path too, which does nothing if no press is held.
 */
#include "presentation/pressed_look.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/widget.h"

namespace tiffinora {

void PressedLook::onPress(bool pressed) {
    // A second press in a row would save the shrunken scale as the rest scale (1 to 0.9, then 0.9
    // to 0.81).
    if (pressed == pressed_) {
        return;
    }
    pressed_ = pressed;
    engine::Transform& transform = object().transform();
    if (pressed) {
        restScale_ = transform.localScale();
        transform.setLocalScale({restScale_.x * pressedScale, restScale_.y * pressedScale, restScale_.z});
        restColours_.clear();
        for (engine::Widget* widget : object().getComponents<engine::Widget>()) {
            restColours_.push_back(widget->color);
            widget->color = widget->color * engine::Color{pressedShade, pressedShade, pressedShade, 1};
        }
    } else {
        transform.setLocalScale(restScale_);
        const std::vector<engine::Widget*> widgets = object().getComponents<engine::Widget>();
        // Colours go back by list position, so the loop ends at the shorter list.
        for (std::size_t i = 0; i < widgets.size() && i < restColours_.size(); ++i) {
            widgets[i]->color = restColours_[i];
        }
    }
}

void PressedLook::onDisable() {
    onPress(false);
}

}  // namespace tiffinora
