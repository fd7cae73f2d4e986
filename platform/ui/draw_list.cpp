#include "platform/ui/draw_list.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/ui/ui_walk.h"
#include "platform/ui/widget.h"

namespace engine {

void DrawList::sortByQueue() {
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const DrawCommand& a, const DrawCommand& b) { return a.queue < b.queue; });
}

void buildDrawList(const Scene& scene, DrawList& out) {
    out.clear();
    bool queued = false;
    walkUi(scene, [&](const UiNode& node) {
        for (const auto& component : node.object->components()) {
            const auto* widget = dynamic_cast<const Widget*>(component.get());
            if (widget == nullptr || !widget->enabled()) {
                continue;
            }
            const std::size_t before = out.commands().size();
            widget->draw(node, out);
            for (std::size_t i = before; i < out.commands().size(); ++i) {
                queued = queued || out.commands()[i].queue != kTransparentQueue;
            }
        }
    });
    if (queued) {
        out.sortByQueue();
    }
}

}  // namespace engine
