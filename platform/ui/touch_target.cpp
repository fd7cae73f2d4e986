/*
 * Finds what lies under a point of the design screen, and where an object's centre falls on that
 * screen. The search goes through walkUi, which visits objects back to front, so each hit replaces
 * the one before and the last one standing is the topmost. The scroll view is settled after the
 * walk, since it depends on which object won.
 */
#include "platform/ui/touch_target.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_walk.h"

namespace engine {

namespace {

bool touches(const Widget& widget, const UiNode& node, Vec2 point) {
    // The clip is in design-screen space, so it is tested before the point is taken into the
    // object's own space.
    if (node.clip && !node.clip->contains(point)) {
        return false;
    }
    const Vec3 local = node.screen.inverse().apply({point.x, point.y, 0});
    // A panel is where it shows its content: its clipped region, which stays put as a scroll
    // view moves the panel's object.
    const auto* panel = dynamic_cast<const Panel*>(&widget);
    return (panel != nullptr ? panel->clipRect() : widget.localRect()).contains({local.x, local.y});
}

}  // namespace

TouchTarget findTouchTarget(const Scene& scene, Vec2 point) {
    TouchTarget result;
    ScrollView* scrollUnderPoint = nullptr;
    walkUi(scene, [&](const UiNode& node) {
        Button* button = nullptr;
        bool shields = false;
        for (const auto& component : node.object->components()) {
            auto* widget = dynamic_cast<Widget*>(component.get());
            if (widget == nullptr || !widget->enabled()) {
                // Reached only by components that are not enabled widgets. The scroll view is just
                // remembered here: it takes no touch itself and counts only if the walk ends
                // without a hit.
                if (auto* scroll = dynamic_cast<ScrollView*>(component.get());
                    scroll != nullptr && scroll->enabled() && node.clip && node.clip->contains(point)) {
                    scrollUnderPoint = scroll;
                }
                continue;
            }
            if (!touches(*widget, node, point)) {
                continue;
            }
            if (auto* asButton = dynamic_cast<Button*>(widget)) {
                if (asButton->interactable) {
                    button = asButton;
                }
            } else if (widget->raycastTarget) {
                shields = true;
            }
        }
        // Both fields are written together, so a shield drawn over a button clears that button. On
        // one object, an interactable button wins over a shielding widget.
        if (button != nullptr || shields) {
            result.button = button;
            result.object = node.object;
        }
    });
    result.scrollView = result.object != nullptr ? ScrollView::findInParents(*result.object) : nullptr;
    if (result.object == nullptr) {
        result.scrollView = scrollUnderPoint;
    }
    return result;
}

Vec2 designCentreOf(const SceneObject& object) {
    const Affine screen = screenTransform(object);
    if (const Widget* widget = object.getComponent<Widget>()) {
        const Vec3 centre = screen.apply({widget->localRect().centre().x, widget->localRect().centre().y, 0});
        return {centre.x, centre.y};
    }
    const Vec3 origin = screen.translation();
    return {origin.x, origin.y};
}

}  // namespace engine
