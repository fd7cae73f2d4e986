#pragma once

#include <functional>
#include <string>

namespace engine {

// What the person at a sandbox purchase sheet chose.
enum class PurchaseChoice { Buy, Cancel, Fail };

// Asks a person how a sandbox purchase ends: the desktop shows a test purchase sheet. `done`
// is called once, later, on the main thread (never from within ask).
class PurchaseDecider {
  public:
    virtual ~PurchaseDecider() = default;
    virtual void ask(const std::string& productId, const std::string& price,
                     std::function<void(PurchaseChoice)> done) = 0;
    virtual bool isAsking() const = 0;
};

}  // namespace engine
