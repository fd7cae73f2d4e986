/*
 * Gathers what the widgets of a scene draw into a list whose slots are used again from build to
 * build. buildDrawList empties it, lets each enabled widget append during the walk, and sorts only
 * when some command lies outside the transparent queue.
 */
#include "platform/ui/draw_list.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/ui_walk.h"
#include "platform/ui/widget.h"

namespace engine {

DrawCommand& DrawList::add(DrawCommand command) {
    if (size_ < commands_.size()) {
        commands_[size_] = std::move(command);
    } else {
        commands_.push_back(std::move(command));
    }
    // The reference holds until the next add, which may move the vector's storage.
    return commands_[size_++];
}

void DrawList::clear() {
    // Slots past size_ were let go by an earlier clear, so the ones in use are enough.
    for (std::size_t i = 0; i < size_; ++i) {
        commands_[i].texture.reset();
        commands_[i].content.reset();
    }
    size_ = 0;
}

void DrawList::sortByQueue() {
    // An insertion sort: stable, in place (std::stable_sort takes a buffer) and quick for
    // the few commands that leave the transparent queue.
    for (std::size_t i = 1; i < size_; ++i) {
        if (commands_[i].queue >= commands_[i - 1].queue) {
            continue;
        }
        DrawCommand moving = std::move(commands_[i]);
        std::size_t at = i;
        // Equal queues stop the shift: of 3000, 4000, 3000 the last lands second, behind the
        // first.
        for (; at > 0 && commands_[at - 1].queue > moving.queue; --at) {
            commands_[at] = std::move(commands_[at - 1]);
        }
        commands_[at] = std::move(moving);
    }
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
            // A widget may add no command or several, so all those from here on are checked.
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
