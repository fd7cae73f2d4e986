/*
 * Moves a panel by pages, keeping the page as the index of its first cell. Page buttons, the
 * settling after a drag and scrollIntoView all update currentScrolledElements and end in MoveBy,
 * which springs the panel to its start position minus the derived type's pageOffset. onStart has
 * to come first, as it finds the scroll view and records that start position. Without a scroll
 * view or its panel, canMove keeps the paging from acting.
 */
#include "presentation/paged_scroll_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/os/console_log.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene.h"
#include "platform/ui/camera.h"
#include "platform/ui/grid.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/spring_panel.h"

namespace tiffinora {

void PagedScrollView::onStart() {
    SceneCamera = scene().findObjectOfType<engine::Camera>();
    // A scroll view given in the scene data is taken as the one found.
    if (!scrollView) {
        scrollView = engine::ScrollView::findInParents(object());
    }
    if (!scrollView) {
        platform().log->warning(std::string(typeName()) + " requires ScrollView object in order to work");
        // The early return also skips started, so derived start-up code runs only with a scroll
        // view present.
        setEnabled(false);
        return;
    }
    grid = object().getComponent<engine::Grid>();
    currentScrolledElements = 0;
    if (const engine::Panel* panel = scrollView->panel()) {
        // Every later target is measured from this place, so it must hold the panel's position at
        // page 0.
        startingScrollPosition = panel->object().transform().localPosition();
    }
    started();
}

bool PagedScrollView::canMove() const {
    return scrollView && scrollView->panel() != nullptr;
}

void PagedScrollView::NextPage() {
    if (canMove()) {
        const int cells = static_cast<int>(object().childCount());
        // With 10 cells and 4 per page the index goes 0, 4, then 6, since the clamp below stops at
        // 10 - 4.
        currentScrolledElements += elementsPerPage;
        // The last page shows the last full page of cells; fewer cells than a page stay on
        // page 0 instead of moving the other way.
        currentScrolledElements = std::max(std::min(currentScrolledElements, cells - elementsPerPage), 0);
        MoveBy(pageOffset(currentScrolledElements));
    }
    pageTurned();
}

void PagedScrollView::PreviousPage() {
    if (canMove()) {
        // Going back from a clamped last page need not retrace the way there: with 4 per page, 6
        // leads to 2 and then 0.
        currentScrolledElements = std::max(currentScrolledElements - elementsPerPage, 0);
        MoveBy(pageOffset(currentScrolledElements));
    }
    pageTurned();
}

void PagedScrollView::onLateUpdate() {
    if (!canMove()) {
        return;
    }
    if (scrollView->isDragging()) {
        // The drag is only noted here; settling waits for a later frame in which the view is
        // neither dragged nor moving.
        dragged_ = true;
        return;
    }
    if (!dragged_ || scrollView->isMoving()) {
        return;
    }
    // Clearing the flag first makes the settling happen once per drag, so the spring started below
    // is not started again each frame.
    dragged_ = false;
    currentScrolledElements = nearestPage();
    MoveBy(pageOffset(currentScrolledElements));
}

int PagedScrollView::nearestPage() const {
    const int cells = static_cast<int>(object().childCount());
    const engine::Vec3 cell = pageOffset(1);
    const float cellLength = cell.length();
    // A page size of zero would keep the loop below from advancing, and a zero cell length would
    // divide by zero.
    if (elementsPerPage <= 0 || cellLength == 0) {
        return 0;
    }
    // How many cells the panel has moved back from page 0, along the page axis.
    const engine::Vec3 moved =
        startingScrollPosition - scrollView->panel()->object().transform().localPosition();
    // Projecting the movement onto one cell's offset gives a signed count of cells on any axis.
    // For a cell of (200, 0, 0) and a movement of (500, 0, 0) it is 100000 / 40000 = 2.5.
    const float movedCells =
        (moved.x * cell.x + moved.y * cell.y + moved.z * cell.z) / (cellLength * cellLength);
    const int lastPage = std::max(cells - elementsPerPage, 0);
    int nearest = 0;
    // The candidates are the pages NextPage would stop at: 0, 4 and 6 for 10 cells with 4 per
    // page. A panel moved 5.2 cells settles on 6; at exactly 5 the tie stays with the earlier
    // page, 4. The clamp makes sure the loop meets lastPage and ends.
    for (int page = 0;; page = std::min(page + elementsPerPage, lastPage)) {
        if (std::abs(static_cast<float>(page) - movedCells) <
            std::abs(static_cast<float>(nearest) - movedCells)) {
            nearest = page;
        }
        if (page == lastPage) {
            break;
        }
    }
    return nearest;
}

void PagedScrollView::MoveBy(engine::Vec3 target) {
    if (!canMove()) {
        return;
    }
    // The target does not depend on where the panel is now, so turning a page while a spring still
    // runs adds up no error.
    engine::SpringPanel::begin(scrollView->panel()->object(), startingScrollPosition - target,
                               springStrength);
}

bool PagedScrollView::scrollIntoView(const engine::SceneObject& target) {
    const engine::SceneObject* cell = &target;
    // Climbs from the target to the direct child of this object that holds it. A target outside
    // this object ends at null and is refused.
    while (cell != nullptr && cell->parent() != &object()) {
        cell = cell->parent();
    }
    if (cell == nullptr || elementsPerPage <= 0 || !canMove()) {
        return false;
    }
    const int cells = static_cast<int>(object().childCount());
    int index = 0;
    while (index < cells && object().child(static_cast<std::size_t>(index)) != cell) {
        ++index;
    }
    // Each turn moves a page or stops at the end, so there are never more than the cells.
    for (int turns = 0; turns <= cells; ++turns) {
        // With 4 cells per page and page 0 showing, cell 7 takes one NextPage: the index becomes
        // 4, which covers cells 4 to 7.
        if (index < currentScrolledElements) {
            PreviousPage();
        } else if (index >= currentScrolledElements + elementsPerPage) {
            const int before = currentScrolledElements;
            NextPage();
            // An unchanged index means the row is at its end, and further turns would only repeat
            // pageTurned.
            if (currentScrolledElements == before) {
                return false;
            }
        } else {
            return true;
        }
    }
    return false;
}

engine::Vec3 PagedScrollView::mappedPosition(const engine::SceneObject& target) const {
    const engine::Vec3 world = target.transform().position();
    if (!SceneCamera) {
        return world;
    }
    // An unturned, unscaled camera at x 10 maps world x 50 to 60.
    return SceneCamera->object().transform().transformPoint(world);
}

void PagedScrollView::visitRefs(engine::RefVisitor& visitor) {
    visitor(scrollView)(grid)(SceneCamera);
}

const engine::OperationTable& PagedScrollView::operations() const {
    static const engine::OperationTable table = engine::OperationTable()
                                                    .add("NextPage", &PagedScrollView::NextPage)
                                                    .add("PreviousPage", &PagedScrollView::PreviousPage);
    return table;
}

}  // namespace tiffinora
