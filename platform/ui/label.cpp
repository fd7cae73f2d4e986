#include "platform/ui/label.h"

#include "platform/media/resource_store.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_walk.h"

namespace engine {

void Label::draw(const UiNode& node, DrawList& out) const {
    if (text_.empty()) {
        return;
    }
    DrawCommand& command = out.add(rectangleCommand(node));
    command.kind = DrawCommand::Kind::Text;
    // Assigned in the list, where the command of the frame before kept its storage.
    command.text.assign(text_);
    ResourceStore* store = platform().resources;
    if (store != nullptr) {
        command.fontPath.assign(store->fontPath(font).native());
    } else {
        command.fontPath.clear();
    }
    // The text grows with its object's scale, as any other widget does.
    const float scale = size.y != 0 ? command.size.y / size.y : 1.0f;
    command.fontSize = static_cast<int>(static_cast<float>(fontSize) * scale + 0.5f);
    command.alignment = alignment;
}

}  // namespace engine
