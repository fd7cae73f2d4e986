#include "services/bound_action.h"

#include "platform/scene/behaviour.h"

namespace tiffinora {

BoundAction::BoundAction(engine::Behaviour& target, std::string operation, engine::Argument argument)
    : bindings_{engine::Binding{engine::Ref<engine::Behaviour>(target), std::move(operation),
                                std::move(argument)}} {}

BoundAction& BoundAction::operator+=(const BoundAction& other) {
    // Copied first: an action may be combined with itself.
    const std::vector<engine::Binding> more = other.bindings_;
    bindings_.insert(bindings_.end(), more.begin(), more.end());
    return *this;
}

void BoundAction::invoke() const {
    // Copied: a target may store a new action over this one while it runs.
    const std::vector<engine::Binding> bindings = bindings_;
    for (const engine::Binding& binding : bindings) {
        binding.invoke();
    }
}

void BoundAction::visitRefs(engine::RefVisitor& visitor) {
    for (engine::Binding& binding : bindings_) {
        binding.visitRefs(visitor);
    }
}

}  // namespace tiffinora
