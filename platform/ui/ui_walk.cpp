#include "platform/ui/ui_walk.h"

#include <algorithm>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/ui/camera.h"
#include "platform/ui/panel.h"
#include "platform/ui/widget.h"

namespace engine {

namespace {

Affine viewTransform(const Scene& scene) {
    const Camera* camera = scene.findObjectOfType<Camera>();
    return camera != nullptr ? camera->object().transform().worldToLocal() : Affine{};
}

int depthOf(const SceneObject& object) {
    for (const auto& component : object.components()) {
        if (const auto* widget = dynamic_cast<const Widget*>(component.get())) {
            return widget->depth;
        }
    }
    return 0;
}

void walkObject(const SceneObject& object, const Affine& parentScreen, float parentAlpha,
                const std::optional<Rect>& parentClip, const std::function<void(const UiNode&)>& visit) {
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
        node.alpha *= widget->alpha;
        if (const auto* panel = dynamic_cast<const Panel*>(widget); panel != nullptr && panel->clipping) {
            const Rect region = panel->clipRect().transformed(node.screen);
            node.clip = node.clip ? node.clip->intersect(region) : region;
        }
    }
    visit(node);

    const std::size_t count = object.childCount();
    if (count == 0) {
        return;
    }
    // Most siblings share one depth; sort only when they do not.
    std::vector<std::pair<int, const SceneObject*>> children;
    children.reserve(count);
    bool sorted = true;
    for (std::size_t i = 0; i < count; ++i) {
        const SceneObject* child = object.child(i);
        if (!child->activeSelf()) {
            continue;
        }
        const int depth = depthOf(*child);
        if (!children.empty() && depth < children.back().first) {
            sorted = false;
        }
        children.emplace_back(depth, child);
    }
    if (!sorted) {
        std::stable_sort(children.begin(), children.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    for (const auto& [depth, child] : children) {
        walkObject(*child, node.screen, node.alpha, node.clip, visit);
    }
}

}  // namespace

void walkUi(const Scene& scene, const std::function<void(const UiNode&)>& visit) {
    const Affine view = viewTransform(scene);
    std::vector<std::pair<int, const SceneObject*>> roots;
    for (const auto& root : scene.roots()) {
        if (root->activeInHierarchy()) {
            roots.emplace_back(depthOf(*root), root.get());
        }
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, root] : roots) {
        walkObject(*root, view, 1.0f, std::nullopt, visit);
    }
}

Affine screenTransform(const SceneObject& object) {
    return viewTransform(object.scene()) * object.transform().localToWorld();
}

}  // namespace engine
