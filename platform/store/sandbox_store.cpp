/*
 * Simulates a store: it takes purchase requests, decides how they end from settings or from a
 * person's choice, and reports the result as an event. A purchase marks its product as under way,
 * then waits on the timeline; when time is up, answer picks an ending, settle clears the mark and
 * records ownership, and report logs and fires the event. Requests that are refused at once skip
 * the middle steps but still go through the timeline. The set of owned products is filled from the
 * ledger at construction and written back when settle adds to it.
 */
#include "platform/store/sandbox_store.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <memory>

#include "platform/os/console_log.h"
#include "platform/storage/data_files.h"
#include "platform/store/purchase_decider.h"

namespace engine {

// Failed leaves the switch for the last return, which also gives a value outside the enumeration a
// name to log.
std::string_view purchaseStateName(PurchaseState state) {
    switch (state) {
        case PurchaseState::Purchased:
            return "purchased";
        case PurchaseState::Pending:
            return "pending";
        case PurchaseState::Cancelled:
            return "cancelled";
        case PurchaseState::AlreadyOwned:
            return "already owned";
        case PurchaseState::Failed:
            break;
    }
    return "failed";
}

// The ledger is read in the body because readLedger checks names against settings_ and fills
// owned_, both of which must be constructed by then.
SandboxStore::SandboxStore(SandboxStoreSettings settings, ConsoleLog& log, std::filesystem::path ledger)
    : settings_(std::move(settings)), log_(log), ledger_(std::move(ledger)) {
    readLedger();
}

void SandboxStore::info(std::string_view text) const {
    log_.info(fmt::format("sandbox store: {}", text));
}

std::vector<StoreProduct> SandboxStore::products() const {
    std::vector<StoreProduct> result;
    for (const SandboxStoreProduct& product : settings_.products) {
        result.push_back({product.id, product.price});
    }
    return result;
}

// The pointer leads into settings_.products, so it holds only while that container is left
// unchanged; purchase keeps one across ticks. Null means the product is not in the settings.
const SandboxStoreProduct* SandboxStore::find(std::string_view productId) const {
    const auto found = std::find_if(settings_.products.begin(), settings_.products.end(),
                                    [productId](const SandboxStoreProduct& p) { return p.id == productId; });
    return found == settings_.products.end() ? nullptr : &*found;
}

bool SandboxStore::owns(std::string_view productId) const {
    return owned_.contains(productId);
}

void SandboxStore::purchase(std::string_view productId) {
    const SandboxStoreProduct* product = find(productId);
    // Copied because the callbacks below run after this call has returned, when the caller's view
    // may no longer point at anything.
    const std::string id(productId);
    if (product == nullptr) {
        timeline_.after(0, [this, id] { report(id, PurchaseState::Failed, "no such product"); });
        return;
    }
    if (underWay_.contains(id)) {
        // Calls report and not settle: settle would erase the mark that belongs to the first
        // purchase, still running.
        timeline_.after(0,
                        [this, id] { report(id, PurchaseState::Failed, "a purchase of it is under way"); });
        return;
    }
    underWay_.insert(id);
    info(fmt::format("purchase of \"{}\" for {} asked", id, product->price));
    // A product already owned is not put to the person; it takes the timed route below, where
    // answer ends it as AlreadyOwned.
    if (decider_ != nullptr && !owns(id)) {
        decider_->ask(id, product->price, [this, id](PurchaseChoice choice) {
            switch (choice) {
                // Buy waits answerSeconds like a purchase without a sheet, while the other two
                // choices are due at once. The product's configured outcome plays no part here, so
                // a purchase decided by a person never becomes Pending.
                case PurchaseChoice::Buy:
                    timeline_.after(settings_.answerSeconds,
                                    [this, id] { settle(id, PurchaseState::Purchased); });
                    break;
                case PurchaseChoice::Cancel:
                    timeline_.after(0, [this, id] { settle(id, PurchaseState::Cancelled); });
                    break;
                case PurchaseChoice::Fail:
                    timeline_.after(0, [this, id] { settle(id, PurchaseState::Failed); });
                    break;
            }
        });
        return;
    }
    timeline_.after(settings_.answerSeconds, [this, product] { answer(*product); });
}

void SandboxStore::answer(const SandboxStoreProduct& product) {
    using Kind = SandboxPurchaseOutcome::Kind;
    // Ownership goes before the configured outcome: an owned product set to "cancel" still ends as
    // AlreadyOwned.
    if (owns(product.id)) {
        settle(product.id, PurchaseState::AlreadyOwned);
        return;
    }
    switch (product.outcome.kind) {
        case Kind::Paid:
            settle(product.id, PurchaseState::Purchased);
            break;
        case Kind::Cancel:
            settle(product.id, PurchaseState::Cancelled);
            break;
        case Kind::Fail:
            settle(product.id, PurchaseState::Failed);
            break;
        // The product is not in owned_ at this point, so settle adds it and writes the ledger, as
        // it would for a paid one.
        case Kind::AlreadyOwned:
            settle(product.id, PurchaseState::AlreadyOwned);
            break;
        // Reports without settling, so the product stays in underWay_ and a second purchase of it
        // is refused during the wait. One request thus gets two reports: with "pending:30",
        // Pending first, then Purchased once a further 30 s have been ticked.
        case Kind::Pending: {
            info(fmt::format("purchase of \"{}\" waits {} s for payment", product.id,
                             product.outcome.pendingSeconds));
            report(product.id, PurchaseState::Pending);
            const std::string id = product.id;
            timeline_.after(product.outcome.pendingSeconds,
                            [this, id] { settle(id, PurchaseState::Purchased); });
            break;
        }
    }
}

// Ends a purchase under way. One that leaves the account owning the product is recorded in
// the ledger before it is reported; when the ledger cannot be written nothing is paid.
void SandboxStore::settle(const std::string& productId, PurchaseState state) {
    // Cleared before any report, so a listener that reacts by buying again is not refused as under
    // way.
    underWay_.erase(productId);
    if (state == PurchaseState::Purchased || state == PurchaseState::AlreadyOwned) {
        // Insertion comes first because writeLedger writes out owned_ as it stands. A product
        // already there needs no write; after a failed write the new entry is taken out again, so
        // memory claims nothing the ledger lacks and a later purchase can retry.
        const bool added = owned_.insert(productId).second;
        if (added && !writeLedger()) {
            owned_.erase(productId);
            report(productId, PurchaseState::Failed, "the store could not record the purchase");
            return;
        }
    }
    report(productId, state, state == PurchaseState::Failed ? "the test purchase failed" : "");
}

void SandboxStore::report(const std::string& productId, PurchaseState state, std::string reason) {
    info(fmt::format("purchase of \"{}\" {}{}", productId, purchaseStateName(state),
                     reason.empty() ? "" : ": " + reason));
    // The reason is moved only here, after the log line has used it.
    fire(events_.purchaseUpdated, PurchaseReport{productId, state, std::move(reason)});
}

void SandboxStore::restorePurchases() {
    timeline_.after(0, [this] {
        // Taken when the callback runs, not when restore was asked, so a purchase settled in
        // between is included. An empty list is still fired, which tells listeners that the
        // restore has ended.
        const std::vector<std::string> owned(owned_.begin(), owned_.end());
        info(owned.empty() ? std::string("restore: nothing owned")
                           : fmt::format("restore: owned {}", fmt::join(owned, ", ")));
        fire(events_.purchasesRestored, owned);
    });
}

void SandboxStore::readLedger() {
    if (ledger_.empty()) {
        return;
    }
    const DataFiles folder(ledger_.parent_path());
    const std::optional<std::string> text = folder.readAllBytes(ledger_.filename().string());
    if (!text) {
        return;
    }
    std::string_view rest = *text;
    while (!rest.empty()) {
        // A last line without a newline counts too. For "a\nb" the first pass takes "a" and drops
        // 2 characters; the second finds no newline, takes "b", and the min below keeps
        // remove_prefix to the 1 character left.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        if (find(line) != nullptr) {
            owned_.insert(std::string(line));
        } else if (!line.empty()) {
            log_.warning(fmt::format("sandbox store: the ledger names an unknown product \"{}\"", line));
        }
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
}

bool SandboxStore::writeLedger() {
    // Without a path there is nothing to write, and true lets settle go on with ownership held in
    // memory.
    if (ledger_.empty()) {
        return true;
    }
    std::string text;
    for (const std::string& id : owned_) {
        text += id + "\n";
    }
    DataFiles folder(ledger_.parent_path());
    if (!folder.writeAllBytes(ledger_.filename().string(), text)) {
        log_.error(fmt::format("sandbox store: could not write the ledger {}", ledger_.string()));
        return false;
    }
    return true;
}

}  // namespace engine
