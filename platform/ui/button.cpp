/*
 * Turns the input's calls into the button's look and its notifications: setPressed() and
 * setHovered() record flags, state() ranks them, and applyStateSprite() turns the result into a
 * picture. Ending a press runs no binding, so the caller decides whether a click() follows. The
 * sprite is applied again at each late update, which is how a direct change of `interactable`
 * comes to show.
 */
#include "platform/ui/button.h"

#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/press_listener.h"

namespace engine {

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) {
        return;
    }
    // Copied: a binding may destroy or change this button.
    const std::vector<Binding> bindings = onClick;
    for (const Binding& binding : bindings) {
        binding.invoke();
    }
}

Button::State Button::state() const {
    // Disabled outranks pressed, and pressed outranks hover: a held button whose `interactable` is
    // cleared shows Disabled while pressed_ stays true.
    if (!interactable) {
        return State::Disabled;
    }
    if (pressed_) {
        return State::Pressed;
    }
    return hovered_ ? State::Hover : State::Normal;
}

void Button::setPressed(bool pressed) {
    if (pressed == pressed_) {
        return;
    }
    pressed_ = pressed;
    applyStateSprite();
    // Watches the object across the calls: if a listener destroys it, the loop ends without
    // touching the button again.
    const Ref<SceneObject> owner(object());
    for (PressListener* listener : object().getComponents<PressListener>()) {
        listener->onPress(pressed);
        if (!owner) {
            return;
        }
    }
}

void Button::setHovered(bool hovered) {
    hovered_ = hovered;
    applyStateSprite();
}

void Button::onDisable() {
    // A button hidden while pressed ends its press, so its listeners are not left pressed.
    setPressed(false);
    // No sprite is applied for this; onEnable() does it when the button returns.
    hovered_ = false;
}

void Button::applyStateSprite() {
    if (normalSprite.empty()) {
        return;
    }
    SpriteImage* image = targetImage ? targetImage.get() : object().getComponent<SpriteImage>();
    if (image == nullptr) {
        return;
    }
    const std::string* chosen = &normalSprite;
    switch (state()) {
        case State::Hover:
            chosen = &hoverSprite;
            break;
        case State::Pressed:
            chosen = &pressedSprite;
            break;
        case State::Disabled:
            chosen = &disabledSprite;
            break;
        case State::Normal:
            break;
    }
    image->setSprite(chosen->empty() ? normalSprite : *chosen);
}

void Button::visitRefs(RefVisitor& visitor) {
    visitor(targetImage);
    for (Binding& binding : onClick) {
        binding.visitRefs(visitor);
    }
}

}  // namespace engine
