/*
 * Gives the shared paging a vertical axis and adds its two arrows to the visited references.
 */
#include "presentation/my_scroll_view_vertical.h"

#include "platform/scene/ref_visitor.h"
#include "platform/ui/grid.h"
#include "platform/ui/sprite_image.h"

namespace tiffinora {

engine::Vec3 MyScrollViewVertical::pageOffset(int cells) const {
    const float height = grid ? grid->cellHeight : 0.0f;
    // Later cells lie lower, so the offset is negative: 2 cells of height 150 give -300, and
    // MoveBy, subtracting it, raises the panel by 300.
    return {0, -height * static_cast<float>(cells), 0};
}

void MyScrollViewVertical::visitRefs(engine::RefVisitor& visitor) {
    PagedScrollView::visitRefs(visitor);
    visitor(previousArrow)(nextArrow);
}

}  // namespace tiffinora
