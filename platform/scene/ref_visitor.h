#pragma once

#include "platform/scene/ref.h"

namespace engine {

// Walks the reference fields of a behaviour (its visitRefs lists them). Copying a subtree
// uses it to point references inside the copy at the copy; debugging uses it to list them.
class RefVisitor {
  public:
    virtual ~RefVisitor() = default;
    virtual void visit(RefBase& ref) = 0;

    template <class T>
    RefVisitor& operator()(Ref<T>& ref) {
        visit(ref);
        return *this;
    }
    template <class Range>
    requires requires(Range& r) { r.begin()->anchor(); }
    RefVisitor& operator()(Range& refs) {
        for (auto& ref : refs) {
            visit(ref);
        }
        return *this;
    }
};

}  // namespace engine
