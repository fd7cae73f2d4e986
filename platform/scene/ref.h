#pragma once

#include <memory>
#include <type_traits>

namespace engine {

class SceneObject;
class Behaviour;

// What a Ref points through. The scene thing owns its anchor and clears it when it is
// destroyed, so every Ref to it reads empty from then on.
struct RefAnchor {
    SceneObject* object = nullptr;
    Behaviour* behaviour = nullptr;
};

class RefBase {
  public:
    RefBase() = default;
    explicit RefBase(std::shared_ptr<const RefAnchor> anchor) : anchor_(std::move(anchor)) {}

    const std::shared_ptr<const RefAnchor>& anchor() const { return anchor_; }
    void rebind(std::shared_ptr<const RefAnchor> anchor) { anchor_ = std::move(anchor); }
    void reset() { anchor_.reset(); }

  protected:
    std::shared_ptr<const RefAnchor> anchor_;
};

// A weak handle to a scene object or a behaviour: empty once its target is destroyed.
template <class T>
class Ref : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: an empty reference reads naturally as nullptr
    Ref(T* target) {        // NOLINT: implicit, like a pointer
        if (target != nullptr) {
            anchor_ = target->refAnchor();
        }
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT

    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other)
        : RefBase(other.anchor()) {}  // NOLINT: upcast like a pointer

    T* get() const {
        if (!anchor_) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            return static_cast<T*>(anchor_->object);
        } else {
            return static_cast<T*>(anchor_->behaviour);
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // A handle to the same target seen as another type; empty when it is not one.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
};

}  // namespace engine
