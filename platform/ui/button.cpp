#include "platform/ui/button.h"

#include "platform/scene/ref_visitor.h"

namespace engine {

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) {
        return;
    }
    // Copied: a binding may destroy or change this button.
    const std::vector<Binding> bindings = onClick;
    for (const Binding& binding : bindings) {
        binding.invoke();
    }
}

void Button::visitRefs(RefVisitor& visitor) {
    for (Binding& binding : onClick) {
        binding.visitRefs(visitor);
    }
}

}  // namespace engine
