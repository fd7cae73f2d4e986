#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/event.h"

namespace engine {

// A product the store sells: its identifier ("removeAds") and its price as the store writes
// it for the player ("$2.99").
struct StoreProduct {
    std::string id;
    std::string price;
};

// How a purchase went. Purchased and AlreadyOwned both mean the account owns the product;
// Pending means it is waiting for payment (a Purchased report follows when it is paid).
enum class PurchaseState { Purchased, Pending, Cancelled, Failed, AlreadyOwned };
std::string_view purchaseStateName(PurchaseState state);

struct PurchaseReport {
    std::string productId;
    PurchaseState state = PurchaseState::Failed;
    // Why a purchase failed, for the console; empty otherwise.
    std::string reason;
};

class Store;

// The store's reports. Only the store fires them, on the main thread, never inside a call
// the game made.
struct StoreEvents {
    Event<Store, const PurchaseReport&> purchaseUpdated;
    // Every product the account owns, in answer to restorePurchases.
    Event<Store, const std::vector<std::string>&> purchasesRestored;
};

// The client of an app store's in-app purchases. A purchase the store reports as owned has
// been recorded by the store first, so the report may come again (a restore, a later run)
// and the game grants what it bought exactly once.
class Store {
  public:
    virtual ~Store() = default;

    // The products on sale, in the store's order.
    virtual std::vector<StoreProduct> products() const = 0;
    // Asks to buy a product; the answer comes as a purchaseUpdated report.
    virtual void purchase(std::string_view productId) = 0;
    // Asks which products the account owns; the answer comes as purchasesRestored.
    virtual void restorePurchases() = 0;

    StoreEvents& events() { return events_; }

  protected:
    template <class... Args, class... Values>
    static void fire(const Event<Store, Args...>& event, Values&&... values) {
        event.fire(std::forward<Values>(values)...);
    }

    StoreEvents events_;
};

}  // namespace engine
