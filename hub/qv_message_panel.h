#pragma once

#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace engine {
class Label;
}

namespace tiffinora {

// The hub's message pop-up: a title, a message and an OK button that hides it.
class QVMessagePanel : public engine::Cloneable<QVMessagePanel> {
  public:
    engine::Ref<engine::Label> text_title;
    engine::Ref<engine::Label> text_message;

    void ShowMessage(const std::string& title, const std::string& message);
    void Button_OkayClicked();

    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;
};

}  // namespace tiffinora
