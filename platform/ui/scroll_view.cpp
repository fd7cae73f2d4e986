/*
 * Turns finger drags, wheel moves and the speed left after a release into moves of the panel's
 * object. drag moves it at once and adds to a total that onUpdate makes into a speed once a frame;
 * after endDrag, onUpdate glides on that speed, damps it and leaves the way back into bounds to a
 * SpringPanel. The limits and the following of the end both rest on offsetInto, which compares the
 * content's bounds with the clipped region. Offsets and speeds are in the parent's space.
 */
#include "platform/ui/scroll_view.h"

#include <cmath>

#include "platform/scene/frame_time.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/panel.h"
#include "platform/ui/spring_panel.h"
#include "platform/ui/ui_walk.h"

namespace engine {

namespace {
// Below this speed (units per second) the content has come to rest.
constexpr float kRestSpeed = 5;

// Walks down the tree, carrying the transform from each node to the panel's space. A disabled
// widget leaves out only its own rectangle, while an inactive child leaves out its whole subtree.
// `bounds` stays empty until the first widget is found, so an empty result differs from a box of
// no size.
void collectBounds(const SceneObject& node, const Affine& toPanel, std::optional<Rect>& bounds) {
    const Affine here =
        toPanel * Affine::trs(node.transform().localPosition(), node.transform().localRotation(),
                              node.transform().localScale());
    for (const auto& component : node.components()) {
        if (const auto* widget = dynamic_cast<const Widget*>(component.get());
            widget != nullptr && widget->enabled()) {
            const Rect rect = widget->localRect().transformed(here);
            bounds = bounds ? bounds->unite(rect) : rect;
        }
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        if (node.child(i)->activeSelf()) {
            collectBounds(*node.child(i), here, bounds);
        }
    }
}
}  // namespace

Panel* ScrollView::panel() const {
    return object().getComponent<Panel>();
}

ScrollView* ScrollView::findInParents(const SceneObject& object) {
    for (const SceneObject* node = &object; node != nullptr; node = node->parent()) {
        if (ScrollView* found = node->getComponent<ScrollView>()) {
            return found;
        }
    }
    return nullptr;
}

void ScrollView::beginDrag() {
    dragging_ = true;
    following_ = false;
    velocity_ = {};
    pendingMove_ = {};
    // A spring still running would pull the content away from the finger.
    if (SpringPanel* spring = object().getComponent<SpringPanel>()) {
        spring->setEnabled(false);
    }
}

void ScrollView::drag(Vec2 designDelta) {
    if (!dragging_) {
        return;
    }
    const Vec3 move = toParentSpace(designDelta);
    moveBy(move);
    // Several moves can arrive in one frame; they are summed here for onUpdate to work out the
    // speed.
    pendingMove_ = pendingMove_ + move;
}

void ScrollView::endDrag() {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    // A slow release springs back at once; a faster one keeps its speed, and onUpdate checks the
    // bounds as it glides.
    if (velocity_.length() < kRestSpeed && restrictWithinPanel) {
        velocity_ = {};
        restrictWithinBounds();
    }
}

void ScrollView::onUpdate() {
    const float dt = static_cast<float>(time().unscaledDeltaTime);
    if (dragging_) {
        // The speed of the finger, smoothed over the last frames.
        if (dt > 0) {
            // Half the old speed and half the new: from rest, 10 units in 0.02 s is 500 per
            // second, which gives 250, then 375 if the next frame is the same. A finger held still
            // halves the speed each frame, so a pause before the release leaves little glide.
            velocity_ = Vec3::lerp(velocity_, pendingMove_ * (1.0f / dt), 0.5f);
        }
        pendingMove_ = {};
        return;
    }
    if (velocity_.length() == 0) {
        // While the spring runs, following waits, as both would move the same object.
        if (followEnd && !springing()) {
            // Following, the end is kept in view; come to rest at the end, it is followed.
            if (following_) {
                if (const Vec3 offset = offsetInto(true); offset.length() > 0.01f) {
                    moveBy(offset);
                }
            } else {
                following_ = atEnd();
            }
        }
        return;
    }
    moveBy(velocity_ * dt);
    // Exponential, so the decay over a time doesn't depend on the frame rate: with a damping of 6,
    // about 5% of the speed is left after half a second.
    velocity_ = velocity_ * std::exp(-momentumDamping * dt);
    // Running past the end of the content stops the glide at once and springs back.
    const bool outside = restrictWithinPanel && constrainOffset().length() > 0.5f;
    if (velocity_.length() < kRestSpeed || outside) {
        velocity_ = {};
        if (restrictWithinPanel) {
            restrictWithinBounds();
        }
    }
}

void ScrollView::onDisable() {
    dragging_ = false;
    velocity_ = {};
    pendingMove_ = {};
}

std::optional<Rect> ScrollView::contentBounds() const {
    std::optional<Rect> bounds;
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        if (object().child(i)->activeSelf()) {
            collectBounds(*object().child(i), Affine{}, bounds);
        }
    }
    return bounds;
}

Vec3 ScrollView::constrainOffset() const {
    return offsetInto(false);
}

// Without a panel or any content the offset is zero, so nothing moves and atEnd is true.
Vec3 ScrollView::offsetInto(bool toEnd) const {
    const Panel* clipper = panel();
    const std::optional<Rect> content = contentBounds();
    if (clipper == nullptr || !content) {
        return {};
    }
    const Rect region = clipper->clipRect();
    // Along one axis: the move that brings [lo, hi] over [regionLo, regionHi]. Content
    // smaller than the region lines up with its start (`startHigh`: the top); larger, it
    // ends at the region's far side when `toEnd`.
    const auto axis = [toEnd](float lo, float hi, float regionLo, float regionHi, bool startHigh) {
        // Region 0 to 100, content 20 to 60: vertically it moves by 40 to meet the top,
        // horizontally by -20 to meet the left.
        if (hi - lo < regionHi - regionLo) {
            return startHigh ? regionHi - hi : regionLo - lo;
        }
        if (toEnd) {
            return startHigh ? regionLo - lo : regionHi - hi;
        }
        // Only a gap at one side needs a move. With the region 0 to 100, content from 10 to 300
        // moves by -10, content from -250 to 50 by 50, and content from -50 to 200 stays.
        if (lo > regionLo) {
            return regionLo - lo;
        }
        if (hi < regionHi) {
            return regionHi - hi;
        }
        return 0.0f;
    };
    Vec3 offset;
    if (movement != Movement::Vertical) {
        offset.x = axis(content->xMin, content->xMax, region.xMin, region.xMax, false);
    }
    if (movement != Movement::Horizontal) {
        offset.y = axis(content->yMin, content->yMax, region.yMin, region.yMax, true);
    }
    // From the panel's own space to its parent's.
    const Transform& t = object().transform();
    return Affine::trs({}, t.localRotation(), t.localScale()).applyVector(offset);
}

// The half unit of tolerance lets rounding or a nearly finished move still count as the end.
bool ScrollView::atEnd() const {
    return offsetInto(true).length() < 0.5f;
}

void ScrollView::scrollBy(Vec2 designDelta) {
    if (dragging_) {
        return;
    }
    velocity_ = {};
    if (SpringPanel* spring = object().getComponent<SpringPanel>()) {
        spring->setEnabled(false);
    }
    moveBy(toParentSpace(designDelta));
    // The overshoot is taken back in the same call, so a wheel move needs no spring.
    if (restrictWithinPanel) {
        moveBy(constrainOffset());
    }
    following_ = atEnd();
}

void ScrollView::scrollToEnd() {
    dragging_ = false;
    velocity_ = {};
    pendingMove_ = {};
    if (SpringPanel* spring = object().getComponent<SpringPanel>()) {
        spring->setEnabled(false);
    }
    moveBy(offsetInto(true));
    following_ = true;
}

bool ScrollView::springing() const {
    const SpringPanel* spring = object().getComponent<SpringPanel>();
    return spring != nullptr && spring->enabled();
}

bool ScrollView::restrictWithinBounds() {
    const Vec3 offset = constrainOffset();
    if (offset.length() < 0.01f) {
        return false;
    }
    // The offset is already in the parent's space, so it adds directly to the local position.
    SpringPanel::begin(object(), object().transform().localPosition() + offset, restrictStrength);
    return true;
}

// Undoes the parent's screen transform, so the content keeps pace with the finger: under a parent
// that doubles lengths, a move of 10 becomes 5. The locked axis is cleared after the conversion,
// because `movement` refers to the parent's axes.
Vec3 ScrollView::toParentSpace(Vec2 designDelta) const {
    Vec3 move{designDelta.x, designDelta.y, 0};
    if (const SceneObject* parent = object().parent()) {
        move = screenTransform(*parent).inverse().applyVector(move);
    }
    if (movement == Movement::Horizontal) {
        move.y = 0;
    } else if (movement == Movement::Vertical) {
        move.x = 0;
    }
    move.z = 0;
    return move;
}

void ScrollView::moveBy(Vec3 parentDelta) {
    const Vec3 position = object().transform().localPosition() + parentDelta;
    // The panel shifts its clip offset against the move; setting the position alone would carry
    // the clipped region along with the content.
    if (Panel* clipper = panel()) {
        clipper->moveContentTo(position);
    } else {
        object().transform().setLocalPosition(position);
    }
}

// A held finger or a glide; at rest otherwise.
bool ScrollView::isBusy() const {
    return isMoving();
}

}  // namespace engine
