/*
 * Moves the food's own object under the finger and settles where it ends up. `onBeginDrag` stores
 * the home position and the grip that the later calls rely on, and `carrying_` makes a move or a
 * drop without a begun drag do nothing. Both `onEndDrag` and `onDisable` leave through `putBack`,
 * so an interrupted drag ends with the food at home too.
 */
#include "building/box_food_drag.h"

#include "building/food_card_drag.h"
#include "building/lunch_friend.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/touch_target.h"
#include "platform/ui/ui_walk.h"

namespace tiffinora {

bool BoxFoodDrag::beginsDrag(engine::Vec2) const {
    return eater && eater->face() == LunchFriend::Face::Waiting;
}

void BoxFoodDrag::onBeginDrag(engine::Vec2 designPoint) {
    carrying_ = true;
    home_ = object().transform().localPosition();
    const engine::Vec2 centre = engine::designCentreOf(object());
    // Keeps the food from jumping to the finger: centre (100, 200) and finger (110, 195) give a
    // grip of (10, -5), so a finger at (150, 195) aims for (140, 200).
    grip_ = {designPoint.x - centre.x, designPoint.y - centre.y};
}

void BoxFoodDrag::onDragTo(engine::Vec2 designPoint) {
    const engine::SceneObject* parent = object().parent();
    if (!carrying_ || parent == nullptr) {
        return;
    }
    const engine::Vec3 point{designPoint.x - grip_.x, designPoint.y - grip_.y, 0};
    const engine::Vec3 local = engine::screenTransform(*parent).inverse().apply(point);
    object().transform().setLocalPosition({local.x, local.y, home_.z});
}

void BoxFoodDrag::onEndDrag(engine::Vec2 designPoint) {
    if (!carrying_) {
        return;
    }
    // The drop is judged by the finger's point, not the food's, so the food can go home before it
    // is eaten.
    putBack();
    LunchFriend* friendly = eater.get();
    if (friendly != nullptr && friendly->mouth && anyWidgetHolds(*friendly->mouth, designPoint)) {
        friendly->Eat(&object());
    }
}

void BoxFoodDrag::onDisable() {
    if (carrying_) {
        putBack();
    }
}

void BoxFoodDrag::putBack() {
    carrying_ = false;
    object().transform().setLocalPosition(home_);
}

void BoxFoodDrag::visitRefs(engine::RefVisitor& visitor) {
    visitor(eater);
}

}  // namespace tiffinora
