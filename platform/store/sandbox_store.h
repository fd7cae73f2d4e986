#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/sandbox_timeline.h"
#include "platform/store/sandbox_store_settings.h"
#include "platform/store/store.h"

namespace engine {

class ConsoleLog;
class PurchaseDecider;

// A store to buy from where no real one is: the products and prices of its settings, each
// purchase ending as its setting says (or as the person at a PurchaseDecider, the desktop's
// test purchase sheet, chooses) after `answerSeconds` of ticks. Every report is made from
// tick(), on the main thread.
//
// What the account owns is the store's own record, the ledger: a file of product
// identifiers, one a line, replaced whole (written beside it, flushed, renamed over it) before
// a purchase is reported. So a process killed at any moment has either not paid (no line, no
// report) or paid (the line is there and restorePurchases lists it in the next run). A
// pending purchase waits in the run only: a run that ends before it is paid never pays it.
// Without a ledger path the record lives as long as the store.
class SandboxStore final : public Store {
  public:
    SandboxStore(SandboxStoreSettings settings, ConsoleLog& log, std::filesystem::path ledger = {});
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    std::vector<StoreProduct> products() const override;
    void purchase(std::string_view productId) override;
    void restorePurchases() override;

    void tick(double realSeconds) { timeline_.advance(realSeconds); }
    // Seconds of ticks until the next report; infinity when none is due.
    double secondsUntilReport() const { return timeline_.secondsUntilNext(); }
    void setDecider(PurchaseDecider* decider) { decider_ = decider; }

    bool owns(std::string_view productId) const;
    const std::set<std::string, std::less<>>& owned() const { return owned_; }
    const std::filesystem::path& ledgerPath() const { return ledger_; }

  private:
    const SandboxStoreProduct* find(std::string_view productId) const;
    void answer(const SandboxStoreProduct& product);
    void settle(const std::string& productId, PurchaseState state);
    void report(const std::string& productId, PurchaseState state, std::string reason = {});
    void info(std::string_view text) const;
    void readLedger();
    bool writeLedger();

    SandboxStoreSettings settings_;
    ConsoleLog& log_;
    std::filesystem::path ledger_;
    SandboxTimeline timeline_;
    PurchaseDecider* decider_ = nullptr;
    std::set<std::string, std::less<>> owned_;
    // Products with a purchase under way, answered or waiting for payment.
    std::set<std::string, std::less<>> underWay_;
};

}  // namespace engine
