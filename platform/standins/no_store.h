#pragma once

#include <string_view>
#include <vector>

#include "platform/store/store.h"

namespace engine {

// The store of a place that sells nothing: no products, and a purchase or a restore is
// never answered.
class NoStore final : public Store {
  public:
    std::vector<StoreProduct> products() const override { return {}; }
    void purchase(std::string_view) override {}
    void restorePurchases() override {}
};

}  // namespace engine
