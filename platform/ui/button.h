#pragma once

#include <string>
#include <vector>

#include "platform/scene/operation.h"
#include "platform/ui/sprite_image.h"
#include "platform/ui/widget.h"

namespace engine {

// A tappable widget: its rectangle catches the finger. Its tap bindings are data (target,
// operation, argument), so a copied panel's buttons call the copy. While pressed it tells
// the PressListeners of its object; its four sprite states show on `targetImage` (by
// default the SpriteImage on its own object) when `normalSprite` is set.
class Button : public Cloneable<Button, Widget> {
  public:
    enum class State { Normal, Hover, Pressed, Disabled };

    bool interactable = true;
    std::vector<Binding> onClick;
    std::string normalSprite;
    std::string hoverSprite;     // empty: the normal sprite
    std::string pressedSprite;   // empty: the normal sprite
    std::string disabledSprite;  // empty: the normal sprite
    Ref<SpriteImage> targetImage;

    // Calls every binding in order, when interactable.
    void click();

    State state() const;
    bool isPressed() const { return pressed_; }
    // The input's calls: a press begins or ends (told to the object's PressListeners), the
    // pointer hovers over the button or leaves it.
    void setPressed(bool pressed);
    void setHovered(bool hovered);
    // Shows the sprite of the current state on the target image.
    void applyStateSprite();

    void onEnable() override { applyStateSprite(); }
    void onDisable() override;
    void onLateUpdate() override { applyStateSprite(); }
    // The state sprite follows the press and hover that input changes, in the same frame.
    bool isBusy() const override { return false; }
    void visitRefs(RefVisitor& visitor) override;

  private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
