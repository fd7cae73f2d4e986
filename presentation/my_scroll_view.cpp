/*
 * Adds a sideways page axis, a click sound and self-hiding arrows to the shared paging. started
 * records where the arrows stand, and resetArrows later compares the end cells with those places.
 * Cells and arrows both go through mappedPosition, so they are compared in the same space.
 */
#include "presentation/my_scroll_view.h"

#include "audio/sound_manager.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/grid.h"

namespace tiffinora {

engine::Vec3 MyScrollView::pageOffset(int cells) const {
    // A cell width of 200 and 3 cells give (600, 0, 0). Without a grid the offset is zero, which
    // nearestPage answers with page 0.
    const float width = grid ? grid->cellWidth : 0.0f;
    return {width * static_cast<float>(cells), 0, 0};
}

void MyScrollView::pageTurned() {
    if (const engine::Ref<SoundManager> sounds = SoundManager::Instance()) {
        sounds->PlayButtonSound();
    }
}

void MyScrollView::started() {
    if (previousArrow) {
        previousArrowPosition = mappedPosition(*previousArrow);
    }
    if (nextArrow) {
        nextArrowPosition = mappedPosition(*nextArrow);
    }
}

void MyScrollView::resetArrows() {
    if (!grid) {
        return;
    }
    const auto [first, last] = grid->endCells();
    // A grid without end cells leaves the arrows as they are.
    if (first == nullptr) {
        return;
    }
    firstItemPosition = mappedPosition(*first);
    lastItemPosition = mappedPosition(*last);
    bool showPrevious = false;
    bool showNext = false;
    switch (movement) {
        case Movement::Horizontal:
            // With the previous arrow at x -300, a first cell at -500 shows it, while one at
            // exactly -300 hides it.
            showPrevious = firstItemPosition.x < previousArrowPosition.x;
            showNext = lastItemPosition.x > nextArrowPosition.x;
            break;
        case Movement::Vertical:
            // The signs are the reverse of the horizontal case because y points up: earlier cells
            // lie higher.
            showPrevious = firstItemPosition.y > previousArrowPosition.y;
            showNext = lastItemPosition.y < nextArrowPosition.y;
            break;
        case Movement::Unrestricted:
        case Movement::Custom:
            // Returning here skips the switching below, so the arrows keep their state.
            return;
    }
    if (previousArrow) {
        previousArrow->setActive(showPrevious);
    }
    if (nextArrow) {
        nextArrow->setActive(showNext);
    }
}

void MyScrollView::visitRefs(engine::RefVisitor& visitor) {
    // The base call passes on the scroll view, grid and camera, which this override would
    // otherwise drop.
    PagedScrollView::visitRefs(visitor);
    visitor(previousArrow)(nextArrow);
}

const engine::OperationTable& MyScrollView::operations() const {
    static const engine::OperationTable table =
        engine::OperationTable(&PagedScrollView::operations()).add("resetArrows", &MyScrollView::resetArrows);
    return table;
}

}  // namespace tiffinora
