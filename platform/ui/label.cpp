#include "platform/ui/label.h"

#include "platform/media/resource_store.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_walk.h"

namespace engine {

void Label::draw(const UiNode& node, DrawList& out) const {
    if (text_.empty()) {
        return;
    }
    DrawCommand command = rectangleCommand(node);
    command.kind = DrawCommand::Kind::Text;
    command.text = text_;
    ResourceStore* store = platform().resources;
    command.fontPath = store != nullptr ? store->fontPath(font).string() : std::string();
    // The text grows with its object's scale, as any other widget does.
    const float scale = size.y != 0 ? command.size.y / size.y : 1.0f;
    command.fontSize = static_cast<int>(static_cast<float>(fontSize) * scale + 0.5f);
    command.alignment = alignment;
    out.add(std::move(command));
}

}  // namespace engine
