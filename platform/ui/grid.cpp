/*
 * Places the object's direct children on a regular grid by writing their local x and y. cells()
 * decides which children take part and in what order, and reposition() lays out that list.
 * endCells() repeats the same filter and order in a single pass, so a change to either rule must
 * be made in both. Children added, hidden or renamed later keep their places until the next
 * reposition().
 */
#include "platform/ui/grid.h"

#include <algorithm>

#include "platform/scene/scene_object.h"

namespace engine {

std::vector<SceneObject*> Grid::cells() const {
    std::vector<SceneObject*> list;
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        SceneObject* child = object().child(i);
        if (!hideInactive || child->activeSelf()) {
            list.push_back(child);
        }
    }
    if (sorting == Sorting::Alphabetic) {
        std::stable_sort(list.begin(), list.end(),
                         [](const SceneObject* a, const SceneObject* b) { return a->name() < b->name(); });
    }
    return list;
}

std::pair<SceneObject*, SceneObject*> Grid::endCells() const {
    SceneObject* first = nullptr;
    SceneObject* last = nullptr;
    const bool byName = sorting == Sorting::Alphabetic;
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        SceneObject* child = object().child(i);
        if (hideInactive && !child->activeSelf()) {
            continue;
        }
        // Equal names keep their child order, as the stable sort of cells() does.
        if (first == nullptr || (byName && child->name() < first->name())) {
            first = child;
        }
        // Without sorting, each accepted child replaces the last one, so the final child remains.
        if (last == nullptr || !byName || child->name() >= last->name()) {
            last = child;
        }
    }
    return {first, last};
}

void Grid::reposition() {
    int index = 0;
    for (SceneObject* cell : cells()) {
        int along = index;
        int across = 0;
        if (maxPerLine > 0) {
            // With maxPerLine 3, index 4 gives along 1 and across 1; in a horizontal grid of 200 x
            // 200 cells that is the position (200, -200).
            along = index % maxPerLine;
            across = index / maxPerLine;
        }
        const bool horizontal = arrangement == Arrangement::Horizontal;
        const float column = static_cast<float>(horizontal ? along : across);
        const float row = static_cast<float>(horizontal ? across : along);
        const float z = cell->transform().localPosition().z;
        cell->transform().setLocalPosition({column * cellWidth, -row * cellHeight, z});
        ++index;
    }
}

}  // namespace engine
