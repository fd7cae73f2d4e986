#pragma once

#include <optional>

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"
#include "platform/scene/rect.h"

namespace engine {

class Panel;
class SceneObject;

// Lets the finger drag the content of the Panel on its object along `movement`: the panel's
// object follows the finger, keeps its speed for a while after release and slows down, and
// (with `restrictWithinPanel`) springs back when the content would leave the clipped region
// uncovered. Buttons inside can only be touched where the panel shows them. With
// `followEnd` the content's end (its bottom; its right end when horizontal) stays in view
// while the content grows, as a log's newest line does, until a finger or the wheel moves
// it away; brought back to the end, it follows again.
class ScrollView : public Cloneable<ScrollView> {
  public:
    enum class Movement { Horizontal, Vertical, Unrestricted };

    Movement movement = Movement::Horizontal;
    // How quickly the speed left after a release dies away, per second.
    float momentumDamping = 6;
    bool restrictWithinPanel = true;
    float restrictStrength = 13;
    bool followEnd = false;

    Panel* panel() const;
    // This object's scroll view or the nearest ancestor's.
    static ScrollView* findInParents(const SceneObject& object);

    // The input's calls while a finger drags it; `designDelta` is the finger's move.
    void beginDrag();
    void drag(Vec2 designDelta);
    void endDrag();
    bool isDragging() const { return dragging_; }
    bool isMoving() const { return dragging_ || velocity_.length() > 0; }
    // A wheel's move, at once and kept inside the bounds.
    void scrollBy(Vec2 designDelta);
    // Shows the content's end now and follows it from there (with `followEnd`).
    void scrollToEnd();
    // Whether the content shows its end (or all of itself); true without content.
    bool atEnd() const;

    // The content's bounding box in the panel's own space, over the widgets below it.
    std::optional<Rect> contentBounds() const;
    // How far the panel's object must move (in its parent's space) so the content covers the
    // clipped region, or lines up with its top left when smaller; zero when it does.
    Vec3 constrainOffset() const;
    // Springs back to the nearest position inside the bounds; false when already there.
    bool restrictWithinBounds();

    void onUpdate() override;
    bool isBusy() const override;
    void onDisable() override;

  private:
    // The move (in the parent's space) that brings the content over the clipped region: its
    // start when smaller, the nearest covering position or (`toEnd`) its end when larger.
    Vec3 offsetInto(bool toEnd) const;
    bool springing() const;
    Vec3 toParentSpace(Vec2 designDelta) const;
    void moveBy(Vec3 parentDelta);

    bool dragging_ = false;
    bool following_ = true;
    Vec3 velocity_;  // parent-space units per second
    Vec3 pendingMove_;
};

}  // namespace engine
