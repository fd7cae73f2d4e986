/*
 * Walks the object tree depth first and hands the visitor one UiNode for each active object.
 * walkUi starts every root with the camera's view transform, full alpha and no clip; walkObject
 * folds in what the object itself adds and passes the result down by recursion. inDepthOrder puts
 * roots and siblings in order at each level. screenTransform reaches the same screen place for a
 * single object through its world transform, without alpha or clip.
 */
#include "platform/ui/ui_walk.h"

#include <algorithm>
#include <optional>

#include "platform/scene/scene.h"
#include "platform/ui/camera.h"
#include "platform/ui/panel.h"
#include "platform/ui/widget.h"

namespace engine {

namespace {

// With an unturned, unscaled camera at world x 100, an object at world x 150 lands at screen x 50.
// A scene without a camera gets the default Affine.
Affine viewTransform(const Scene& scene) {
    const Camera* camera = scene.findObjectOfType<Camera>();
    return camera != nullptr ? camera->object().transform().worldToLocal() : Affine{};
}

// The first widget in component order decides, even a disabled one. An object without widgets
// counts as depth 0, so it comes after siblings of negative depth.
int depthOf(const SceneObject& object) {
    for (const auto& component : object.components()) {
        if (const auto* widget = dynamic_cast<const Widget*>(component.get())) {
            return widget->depth;
        }
    }
    return 0;
}

// Visits `count` objects (those `at` gives, null for one to skip) by their widget depth
// and, at equal depth, in their order. Most siblings share one depth or come in depth order;
// otherwise one pass per distinct depth, which keeps the walk free of allocation.
template <class At, class Visit>
void inDepthOrder(std::size_t count, const At& at, const Visit& visit) {
    // This pass learns two things: whether the depths already never fall, and the lowest one,
    // where the slower path has to begin.
    bool sorted = true;
    bool any = false;
    int lowest = 0;
    int previous = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (const SceneObject* object = at(i)) {
            const int depth = depthOf(*object);
            sorted = sorted && (!any || depth >= previous);
            lowest = any ? std::min(lowest, depth) : depth;
            previous = depth;
            any = true;
        }
    }
    if (!any) {
        return;
    }
    if (sorted) {
        for (std::size_t i = 0; i < count; ++i) {
            if (const SceneObject* object = at(i)) {
                visit(*object);
            }
        }
        return;
    }
    // Depths 2, 0, 2, 1 take three passes: depth 0, then 1, then both 2s in index order. Each pass
    // also finds the smallest depth above its own, and the loop ends when there is none.
    std::optional<int> depth = lowest;
    while (depth) {
        std::optional<int> next;
        for (std::size_t i = 0; i < count; ++i) {
            const SceneObject* object = at(i);
            if (object == nullptr) {
                continue;
            }
            const int own = depthOf(*object);
            if (own == *depth) {
                visit(*object);
            } else if (own > *depth && (!next || own < *next)) {
                next = own;
            }
        }
        depth = next;
    }
}

void walkObject(const SceneObject& object, const Affine& parentScreen, float parentAlpha,
                const std::optional<Rect>& parentClip, FunctionRef<void(const UiNode&)> visit) {
    UiNode node;
    node.object = &object;
    const Transform& t = object.transform();
    node.screen = parentScreen * Affine::trs(t.localPosition(), t.localRotation(), t.localScale());
    node.alpha = parentAlpha;
    node.clip = parentClip;
    for (const auto& component : object.components()) {
        const auto* widget = dynamic_cast<const Widget*>(component.get());
        if (widget == nullptr || !widget->enabled()) {
            continue;
        }
        // Disabled widgets were skipped above, so they neither fade nor clip, yet the children are
        // still walked. Two enabled widgets of alpha 0.5 under a parent alpha of 0.5 leave 0.125.
        node.alpha *= widget->alpha;
        if (const auto* panel = dynamic_cast<const Panel*>(widget); panel != nullptr && panel->clipping) {
            // The clip is kept in screen space, so regions of differently placed panels can be
            // intersected directly. This needs node.screen to be set already.
            const Rect region = panel->clipRect().transformed(node.screen);
            node.clip = node.clip ? node.clip->intersect(region) : region;
        }
    }
    visit(node);

    inDepthOrder(
        object.childCount(),
        [&object](std::size_t i) -> const SceneObject* {
            const SceneObject* child = object.child(i);
            // The object's own flag is enough here, because the walk only gets this far below
            // active ancestors.
            return child->activeSelf() ? child : nullptr;
        },
        [&node, visit](const SceneObject& child) {
            walkObject(child, node.screen, node.alpha, node.clip, visit);
        });
}

}  // namespace

void walkUi(const Scene& scene, FunctionRef<void(const UiNode&)> visit) {
    const Affine view = viewTransform(scene);
    const auto& roots = scene.roots();
    inDepthOrder(
        roots.size(),
        [&roots](std::size_t i) -> const SceneObject* {
            return roots[i]->activeInHierarchy() ? roots[i].get() : nullptr;
        },
        [&view, visit](const SceneObject& root) { walkObject(root, view, 1.0f, std::nullopt, visit); });
}

Affine screenTransform(const SceneObject& object) {
    return viewTransform(object.scene()) * object.transform().localToWorld();
}

}  // namespace engine
