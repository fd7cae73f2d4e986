#include "platform/ui/label.h"

#include "platform/media/resource_store.h"
#include "platform/platform.h"
#include "platform/ui/ui_walk.h"

namespace engine {

Label::Label(const Label& other)
    : Cloneable<Label, Widget>(other),
      fontSize(other.fontSize),
      font(other.font),
      alignment(other.alignment),
      fitHeightToText(other.fitHeightToText),
      content_(std::make_shared<TextContent>(other.text())) {}

void Label::draw(const UiNode& node, DrawList& out) const {
    if (content_->text().empty()) {
        return;
    }
    DrawCommand& command = out.add(rectangleCommand(node));
    command.kind = DrawCommand::Kind::Text;
    command.content = content_;
    // Assigned in the list, where the command of the frame before kept its storage.
    command.fontPath.assign(platform().resources->fontPath(font).native());
    // The text grows with its object's scale, as any other widget does (a fitted label's
    // height follows its text, so its width tells).
    const float scale = fitHeightToText ? (size.x != 0 ? command.size.x / size.x : 1.0f)
                                        : (size.y != 0 ? command.size.y / size.y : 1.0f);
    command.fontSize = static_cast<int>(static_cast<float>(fontSize) * scale + 0.5f);
    command.alignment = alignment;
    command.textFromTop = fitHeightToText;
}

void Label::onUpdate() {
    // Until the text is first laid out the height it was given stands.
    if (fitHeightToText && content_->layout().designHeight() > 0) {
        size.y = content_->layout().designHeight();
    }
}

// Busy only until the height has followed the text as last laid out.
bool Label::isBusy() const {
    return fitHeightToText && content_->layout().designHeight() > 0 &&
           size.y != content_->layout().designHeight();
}

}  // namespace engine
