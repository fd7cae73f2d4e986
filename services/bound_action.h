#pragma once

#include <string>
#include <vector>

#include "platform/scene/operation.h"

namespace engine {
class Behaviour;
class RefVisitor;
}  // namespace engine

namespace tiffinora {

// A callback held as data, like a tap binding: target behaviours and the names of their
// operations. Combining actions keeps their order; invoking calls every target in that
// order, and a target that has been destroyed meanwhile is skipped. Because nothing holds a
// pointer, a panel copy that goes before an ad is over is simply not called back.
class BoundAction {
  public:
    BoundAction() = default;
    BoundAction(engine::Behaviour& target, std::string operation, engine::Argument argument = {});

    BoundAction& operator+=(const BoundAction& other);
    friend BoundAction operator+(BoundAction first, const BoundAction& second) {
        first += second;
        return first;
    }

    // True when no target was ever given ("none").
    bool empty() const { return bindings_.empty(); }
    explicit operator bool() const { return !empty(); }

    void invoke() const;

    const std::vector<engine::Binding>& bindings() const { return bindings_; }
    void visitRefs(engine::RefVisitor& visitor);

  private:
    std::vector<engine::Binding> bindings_;
};

}  // namespace tiffinora
