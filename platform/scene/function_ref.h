#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class FunctionRef;

// A callable passed down a call without being owned or copied: unlike std::function it
// never allocates, so walks that run every frame can take a lambda. It refers to the
// callable it was made from, which must outlive it (pass it as a parameter, never keep it).
template <class Result, class... Args>
class FunctionRef<Result(Args...)> {
  public:
    template <class Callable,
              class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<Callable>, FunctionRef> &&
                                       std::is_invocable_r_v<Result, Callable&, Args...>>>
    FunctionRef(Callable&& callable)
        : callable_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          call_([](void* target, Args... args) -> Result {
              return (*static_cast<std::remove_reference_t<Callable>*>(target))(std::forward<Args>(args)...);
          }) {}

    Result operator()(Args... args) const { return call_(callable_, std::forward<Args>(args)...); }

  private:
    void* callable_;
    Result (*call_)(void*, Args...);
};

}  // namespace engine
