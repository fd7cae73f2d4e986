/*
 * Finds the buttons the focus may go to and picks the next one for an arrow key. focusTargets
 * gathers them in one walk, hit-tests each at the middle of its visible part, then sorts them into
 * rows. isReachable gives the same hit test for a single button. nearestInDirection works on
 * rectangles alone, so the caller decides which targets compete.
 */
#include "platform/ui/focus_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/touch_target.h"
#include "platform/ui/ui_walk.h"

namespace engine {

namespace {

// The part of `rect` its clip shows (all of it without one).
Rect visiblePart(const Rect& rect, const std::optional<Rect>& clip) {
    return clip ? rect.intersect(*clip) : rect;
}

// A button wholly clipped away has no middle to test, so it counts as unreachable before any hit
// test.
bool reachableAt(const Scene& scene, const Button& button, const Rect& visible) {
    return !visible.empty() && findTouchTarget(scene, visible.centre()).button == &button;
}

// Sorts by height first, then cuts the result into rows and sorts each by x. A single comparison
// with a tolerance would not do: A may share a row with B and B with C while A and C do not, which
// is no valid order for a sort.
void sortInReadingOrder(std::vector<FocusTarget>& targets) {
    std::stable_sort(targets.begin(), targets.end(), [](const FocusTarget& a, const FocusTarget& b) {
        return a.rect.centre().y > b.rect.centre().y;
    });
    // Rows: each begins with a button lower than the row's first by more than half its height.
    auto rowStart = targets.begin();
    while (rowStart != targets.end()) {
        const Rect first = rowStart->rect;
        auto rowEnd = std::find_if(rowStart + 1, targets.end(), [&](const FocusTarget& t) {
            // The smaller of the two heights counts. After a first button 100 high at y 300, one
            // 80 high at 270 is 30 lower, within the tolerance of 40, and stays in the row; at 250
            // it is 50 lower and begins the next.
            const float tolerance = std::min(first.height(), t.rect.height()) * 0.5f;
            return first.centre().y - t.rect.centre().y > tolerance;
        });
        std::stable_sort(rowStart, rowEnd, [](const FocusTarget& a, const FocusTarget& b) {
            return a.rect.centre().x < b.rect.centre().x;
        });
        rowStart = rowEnd;
    }
}

// The length of the gap between [aMin, aMax] and [bMin, bMax]; zero when they overlap.
float gapBetween(float aMin, float aMax, float bMin, float bMax) {
    // At most one difference is above zero: [0, 10] and [15, 20] give 5 in either order, and
    // intervals that just touch give 0.
    return std::max({0.0f, bMin - aMax, aMin - bMax});
}

}  // namespace

std::vector<FocusTarget> focusTargets(const Scene& scene) {
    std::vector<FocusTarget> targets;
    // Runs parallel to `targets`, index by index, so it must be used up before the sort reorders
    // them.
    std::vector<Rect> visible;
    walkUi(scene, [&](const UiNode& node) {
        for (const auto& component : node.object->components()) {
            auto* button = dynamic_cast<Button*>(component.get());
            if (button == nullptr || !button->enabled() || !button->interactable) {
                continue;
            }
            FocusTarget target;
            target.button = button;
            target.rect = button->localRect().transformed(node.screen);
            const Rect shown = visiblePart(target.rect, node.clip);
            target.clipped = shown.empty();
            targets.push_back(target);
            visible.push_back(shown);
        }
    });
    // After the walk: the hit test walks the hierarchy itself.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        targets[i].reachable = reachableAt(scene, *targets[i].button, visible[i]);
    }
    sortInReadingOrder(targets);
    return targets;
}

bool isReachable(const Scene& scene, const Button& button) {
    if (!button.enabled() || !button.interactable || !button.object().activeInHierarchy()) {
        return false;
    }
    const Rect rect = button.screenRect();
    // The clip is the walk's to know.
    std::optional<Rect> clip;
    // The clip stays unset when the walk does not come to the object; the whole rectangle is then
    // tested.
    walkUi(scene, [&](const UiNode& node) {
        if (node.object == &button.object()) {
            clip = node.clip;
        }
    });
    return reachableAt(scene, button, visiblePart(rect, clip));
}

const FocusTarget* nearestInDirection(const Rect& from, NavigationKey direction,
                                      const std::vector<const FocusTarget*>& candidates) {
    Vec2 way;
    switch (direction) {
        case NavigationKey::Left:
            way = {-1, 0};
            break;
        case NavigationKey::Right:
            way = {1, 0};
            break;
        case NavigationKey::Up:
            way = {0, 1};
            break;
        case NavigationKey::Down:
            way = {0, -1};
            break;
        case NavigationKey::Press:
            return nullptr;
    }
    const bool horizontal = way.x != 0;
    const float extent = horizontal ? from.width() : from.height();
    const Vec2 centre = from.centre();
    const FocusTarget* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    bool bestInLine = false;
    for (const FocusTarget* candidate : candidates) {
        const Vec2 offset = candidate->rect.centre() - centre;
        const float along = offset.x * way.x + offset.y * way.y;
        // The middle must lie beyond the edge, not just beyond the middle: going right from a
        // button 100 wide, it must be more than 50 to the right. This also drops `from` itself,
        // whose offset is 0.
        if (along <= extent * 0.5f) {
            continue;
        }
        const Rect& r = candidate->rect;
        // Edge to edge: the space between them that way, and the gap across it.
        const float ahead = horizontal ? gapBetween(from.xMin, from.xMax, r.xMin, r.xMax)
                                       : gapBetween(from.yMin, from.yMax, r.yMin, r.yMax);
        const float gap = horizontal ? gapBetween(from.yMin, from.yMax, r.yMin, r.yMax)
                                     : gapBetween(from.xMin, from.xMax, r.xMin, r.xMax);
        // An example of the score: 40 ahead, a gap of 10 across and middles 60 apart across give
        // 40 + 20 + 15 = 75.
        const float across = std::fabs(horizontal ? offset.y : offset.x);
        // The middles' offset across breaks ties between overlapping neighbours.
        const float score = ahead + 2 * gap + 0.25f * across;
        // One in line with `from` (overlapping it across the direction) beats any other.
        const bool inLine = gap == 0;
        if ((inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
            bestScore = score;
            bestInLine = inLine;
            best = candidate;
        }
    }
    return best;
}

bool isAtOrBelow(const SceneObject& object, const SceneObject& ancestor) {
    // Climbs the parents up to the root, so the cost is the depth of `object`, however much lies
    // below `ancestor`.
    for (const SceneObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
