#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/scene/ref.h"

namespace engine {

class RefVisitor;

// The optional argument of a tap binding or a call by name.
using Argument = std::variant<std::monostate, std::string, Ref<SceneObject>, bool>;

// The operations a behaviour type offers by name: what buttons, delayed calls and
// animation completions call. Each behaviour type builds its table once.
class OperationTable {
  public:
    using Call = std::function<void(Behaviour&, const Argument&)>;

    OperationTable() = default;
    explicit OperationTable(const OperationTable* base) {
        if (base != nullptr) {
            calls_ = base->calls_;
        }
    }

    // Methods of T taking nothing, a string, a scene object or a bool.
    template <class T>
    OperationTable& add(std::string name, void (T::*method)()) {
        calls_[std::move(name)] = [method](Behaviour& b, const Argument&) { (static_cast<T&>(b).*method)(); };
        return *this;
    }
    template <class T, class A>
    OperationTable& add(std::string name, void (T::*method)(A));

    const Call* find(std::string_view name) const {
        const auto it = calls_.find(name);
        return it == calls_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Call, std::less<>> calls_;
};

// A tap binding is data: the behaviour to call, the operation's name and its argument.
// Copying a subtree remaps the target and any object argument that points inside it.
struct Binding {
    Ref<Behaviour> target;
    std::string operation;
    Argument argument;

    // Calls the operation; an empty target does nothing. Returns whether it was called.
    bool invoke() const;
    void visitRefs(RefVisitor& visitor);
};

template <class T, class A>
OperationTable& OperationTable::add(std::string name, void (T::*method)(A)) {
    using Value = std::remove_cvref_t<A>;
    calls_[std::move(name)] = [method](Behaviour& b, const Argument& argument) {
        T& self = static_cast<T&>(b);
        if constexpr (std::is_same_v<Value, std::string>) {
            const auto* text = std::get_if<std::string>(&argument);
            (self.*method)(text != nullptr ? *text : std::string());
        } else if constexpr (std::is_same_v<Value, SceneObject*>) {
            const auto* object = std::get_if<Ref<SceneObject>>(&argument);
            (self.*method)(object != nullptr ? object->get() : nullptr);
        } else if constexpr (std::is_same_v<Value, bool>) {
            const auto* flag = std::get_if<bool>(&argument);
            (self.*method)(flag != nullptr && *flag);
        } else {
            static_assert(std::is_same_v<Value, void>, "operations take a string, a SceneObject* or a bool");
        }
    };
    return *this;
}

}  // namespace engine
