#pragma once

#include <algorithm>

#include "platform/scene/math.h"

namespace engine {

// An axis-aligned rectangle in design units (y up).
struct Rect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    friend bool operator==(const Rect&, const Rect&) = default;

    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    Vec2 centre() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    bool empty() const { return xMax <= xMin || yMax <= yMin; }
    // Edges are inside: a point on the border of two rectangles belongs to both.
    bool contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    Rect intersect(const Rect& o) const {
        return {std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax),
                std::min(yMax, o.yMax)};
    }
    Rect unite(const Rect& o) const {
        return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax),
                std::max(yMax, o.yMax)};
    }
    Rect translated(Vec2 d) const { return {xMin + d.x, yMin + d.y, xMax + d.x, yMax + d.y}; }
    // The bounding box of this rectangle's corners mapped by `transform`.
    Rect transformed(const Affine& transform) const;
};

inline Rect Rect::transformed(const Affine& transform) const {
    const Vec3 corners[4] = {transform.apply({xMin, yMin, 0}), transform.apply({xMax, yMin, 0}),
                             transform.apply({xMax, yMax, 0}), transform.apply({xMin, yMax, 0})};
    Rect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec3& c : corners) {
        box = box.unite({c.x, c.y, c.x, c.y});
    }
    return box;
}

}  // namespace engine
