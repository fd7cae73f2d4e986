/*
 * Turns a mostly sideways drag into one call on the shelf when the finger lifts, passing the
 * signed horizontal distance from where the drag began.
 */
#include "navigation/box_shelf_swipe.h"

#include <cmath>

#include "navigation/box_shelf.h"
#include "platform/scene/ref_visitor.h"

namespace tiffinora {

bool BoxShelfSwipe::beginsDrag(engine::Vec2 designMove) const {
    return shelf && std::abs(designMove.x) > std::abs(designMove.y);
}

void BoxShelfSwipe::onEndDrag(engine::Vec2 designPoint) {
    if (BoxShelf* target = shelf.get()) {
        target->Swiped(designPoint.x - start_.x);
    }
}

void BoxShelfSwipe::visitRefs(engine::RefVisitor& visitor) {
    visitor(shelf);
}

}  // namespace tiffinora
