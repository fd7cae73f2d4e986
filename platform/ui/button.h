#pragma once

#include <vector>

#include "platform/scene/operation.h"
#include "platform/ui/widget.h"

namespace engine {

// A tappable widget. Its tap bindings are data (target, operation, argument), so a copied
// panel's buttons call the copy.
class Button : public Cloneable<Button, Widget> {
  public:
    bool interactable = true;
    std::vector<Binding> onClick;

    // Calls every binding in order, when interactable.
    void click();

    void visitRefs(RefVisitor& visitor) override;
};

}  // namespace engine
