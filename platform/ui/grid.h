#pragma once

#include <utility>
#include <vector>

#include "platform/scene/behaviour.h"

namespace engine {

class SceneObject;

// Lays out its object's children as cells of `cellWidth` x `cellHeight`: the first cell at
// the grid's origin, the following ones to the right (Horizontal) or downwards (Vertical),
// wrapping after `maxPerLine` cells when that is above 0. Lays out once before its first
// frame and again on reposition(); inactive children take no cell when `hideInactive`.
class Grid : public Cloneable<Grid> {
  public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;
    bool hideInactive = true;

    // The cells in layout order.
    std::vector<SceneObject*> cells() const;
    // The first and the last of cells(), both null when there is none, found without making
    // the list: scroll views ask every frame.
    std::pair<SceneObject*, SceneObject*> endCells() const;
    void reposition();

    void onStart() override { reposition(); }
};

}  // namespace engine
