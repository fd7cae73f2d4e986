/*
 * Runs one drag as a small state machine: `carrying_` while the finger holds the lifted picture,
 * `returning_` while it glides home, neither at rest. A drop on the box puts the picture down and
 * clicks the card's button; a miss hands the picture to its `ToolController`, and `onUpdate`
 * watches for its arrival. Positions arrive as design points and pass through `toImageSpace`
 * before they are compared or set. Every ending goes through `putDown`, which hides the picture
 * and restores the card.
 */
#include "building/food_card_drag.h"

#include <cmath>
#include <functional>

#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite_image.h"
#include "platform/ui/touch_target.h"
#include "platform/ui/ui_walk.h"
#include "presentation/tool_controller.h"

namespace tiffinora {

namespace {
// The lifted picture is a little bigger than on the card: it is in the child's hand.
constexpr float kLiftedScale = 1.25f;
constexpr float kDimmedAlpha = 0.35f;
// Close enough to the card to be put down, in design units.
constexpr float kHomeDistance = 2;

}  // namespace

// Searches depth first and stops at the first hit. An inactive node rules out its whole branch,
// while a disabled widget is only skipped itself: its children are still tried, even where they
// reach outside their parent's rectangle.
bool anyWidgetHolds(const engine::SceneObject& node, engine::Vec2 point) {
    if (!node.activeInHierarchy()) {
        return false;
    }
    const engine::Affine screen = engine::screenTransform(node);
    for (const auto& component : node.components()) {
        const auto* widget = dynamic_cast<const engine::Widget*>(component.get());
        if (widget != nullptr && widget->enabled() &&
            widget->localRect().transformed(screen).contains(point)) {
            return true;
        }
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        if (anyWidgetHolds(*node.child(i), point)) {
            return true;
        }
    }
    return false;
}

bool FoodCardDrag::beginsDrag(engine::Vec2 designMove) const {
    // A first move of (3, -8) lifts the food; (8, 3) does not, and neither does an exact diagonal
    // such as (5, 5).
    return dragImage && std::abs(designMove.y) > std::abs(designMove.x);
}

void FoodCardDrag::onBeginDrag(engine::Vec2 designPoint) {
    engine::SceneObject* image = dragImage.get();
    if (image == nullptr) {
        return;
    }
    carrying_ = true;
    // A card grabbed again during its glide must stop returning, or `onUpdate` could put the
    // picture down while the finger holds it.
    returning_ = false;
    home_ = toImageSpace(engine::designCentreOf(object()));
    if (auto* lifted = image->getComponent<engine::SpriteImage>()) {
        const auto* food = picture ? picture->getComponent<engine::SpriteImage>() : nullptr;
        // The lifted picture serves the whole panel, so its sprite is set on each drag. Without a
        // food picture the name is cleared, which keeps an earlier card's food from showing.
        lifted->setSprite(food != nullptr ? food->spriteName() : std::string());
        if (food != nullptr) {
            // Scaled from the card's size, not from the lifted picture's own, so repeated drags
            // don't make it grow: 100 x 80 gives 125 x 100 each time.
            lifted->size = food->size * kLiftedScale;
        }
    }
    // Moved before it is switched on, so it does not show at the place where the last drag left
    // it.
    image->transform().setLocalPosition(toImageSpace(designPoint));
    image->setActive(true);
    if (auto* tool = image->getComponent<ToolController>()) {
        // The tool gets its way home before it is told of the press.
        tool->startPos = home_;
        tool->onPress(true);
    }
    setPictureDimmed(true);
}

void FoodCardDrag::onDragTo(engine::Vec2 designPoint) {
    if (carrying_ && dragImage) {
        dragImage->transform().setLocalPosition(toImageSpace(designPoint));
    }
}

void FoodCardDrag::onEndDrag(engine::Vec2 designPoint) {
    if (!carrying_) {
        return;
    }
    carrying_ = false;
    if (isOverDropArea(designPoint)) {
        // The drag is fully ended before the click, so whatever the click sets off finds the
        // picture hidden and the card undimmed.
        putDown();
        // Exactly what a tap on the card does.
        if (auto* button = object().getComponent<engine::Button>()) {
            button->click();
        }
        return;
    }
    returning_ = true;
    if (dragImage) {
        if (auto* tool = dragImage->getComponent<ToolController>()) {
            tool->onPress(false);
        }
    }
}

void FoodCardDrag::onUpdate() {
    if (!returning_) {
        return;
    }
    const engine::SceneObject* image = dragImage.get();
    // Both positions are in the space of the picture's parent. A picture that no longer exists
    // counts as arrived, so the card doesn't stay dimmed and busy.
    if (image == nullptr || (image->transform().localPosition() - home_).length() < kHomeDistance) {
        putDown();
    }
}

void FoodCardDrag::onDisable() {
    if (carrying_ || returning_) {
        putDown();
    }
}

void FoodCardDrag::putDown() {
    carrying_ = false;
    returning_ = false;
    if (dragImage) {
        dragImage->setActive(false);
    }
    setPictureDimmed(false);
}

bool FoodCardDrag::isOverDropArea(engine::Vec2 designPoint) const {
    return dropArea && anyWidgetHolds(*dropArea, designPoint);
}

engine::Vec3 FoodCardDrag::toImageSpace(engine::Vec2 designPoint) const {
    const engine::Vec3 point{designPoint.x, designPoint.y, 0};
    const engine::SceneObject* parent = dragImage ? dragImage->parent() : nullptr;
    // Without a parent there is no space to convert into, so the design point is used unchanged.
    if (parent == nullptr) {
        return point;
    }
    const engine::Vec3 local = engine::screenTransform(*parent).inverse().apply(point);
    return {local.x, local.y, 0};
}

void FoodCardDrag::setPictureDimmed(bool dimmed) const {
    if (auto* food = picture ? picture->getComponent<engine::SpriteImage>() : nullptr) {
        food->alpha = dimmed ? kDimmedAlpha : 1.0f;
    }
}

void FoodCardDrag::visitRefs(engine::RefVisitor& visitor) {
    visitor(dropArea)(dragImage)(picture);
}

// Watching the picture glide home.
bool FoodCardDrag::isBusy() const {
    return returning_;
}

}  // namespace tiffinora
