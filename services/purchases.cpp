/*
 * Turns what the store reports into lasting grants. Buy and RestorePurchases only send a request;
 * the answers come through the two store events subscribed in onCreate. Both handlers pass owned
 * products to grant, which writes the preference that owns reads and then ends the advertisements
 * or unlocks the items. The scene's Reports fire after that, so a listener that asks owns gets the
 * new state.
 */
#include "services/purchases.h"

#include <fmt/format.h>

#include "game/game_manager.h"
#include "game/qv_game.h"
#include "platform/os/console_log.h"
#include "platform/platform.h"
#include "platform/scene/operation.h"
#include "platform/scene/scene.h"
#include "platform/storage/preferences_store.h"
#include "platform/store/store.h"
#include "services/qv.h"

namespace tiffinora {

engine::Ref<Purchases> Purchases::Instance() {
    engine::Scene* scene = engine::Scene::current();
    return scene != nullptr ? engine::Ref<Purchases>(scene->findObjectOfType<Purchases>()) : nullptr;
}

Purchases::Reports& Purchases::ReportsOf(engine::Scene& scene) {
    return scene.statics<Reports>();
}

// "removeAds" is stored under "purchase.removeAds"; with another prefix, grants of earlier runs
// would no longer be found.
std::string Purchases::grantKey(std::string_view productId) {
    return "purchase." + std::string(productId);
}

bool Purchases::owns(std::string_view productId) const {
    return platform().prefs->getInt(grantKey(productId), 0) == 1;
}

std::string Purchases::price(std::string_view productId) const {
    for (const engine::StoreProduct& product : platform().store->products()) {
        if (product.id == productId) {
            return product.price;
        }
    }
    return {};
}

void Purchases::onCreate() {
    engine::StoreEvents& events = platform().store->events();
    // The handlers hold a Ref instead of `this` and look it up at each event, so a destroyed
    // behaviour is not called.
    const engine::Ref<Purchases> self(this);
    subscriptions_.add(events.purchaseUpdated, [self](const engine::PurchaseReport& report) {
        if (Purchases* purchases = self.get()) {
            purchases->handleReport(report);
        }
    });
    subscriptions_.add(events.purchasesRestored, [self](const std::vector<std::string>& owned) {
        if (Purchases* purchases = self.get()) {
            purchases->handleRestored(owned);
        }
    });
}

void Purchases::onStart() {
    // A purchase paid for in an earlier run that ended before it was granted is granted now.
    startupRestorePending_ = true;
    // The flag is set before this call, so it already holds should the store answer at once.
    platform().store->restorePurchases();
}

void Purchases::onDestroy() {
    subscriptions_.cancelAll();
}

void Purchases::Buy(std::string productId) {
    // Ownership is only logged here; the store still gets the request, and grant skips a product
    // already stored.
    if (owns(productId)) {
        platform().log->info(fmt::format("Purchases: \"{}\" is owned already", productId));
    }
    QV::Log(fmt::format("Purchase asked: {}", productId));
    platform().store->purchase(productId);
}

void Purchases::RestorePurchases() {
    ++restoresAsked_;
    QV::Log("Restore purchases asked");
    platform().store->restorePurchases();
}

void Purchases::handleReport(const engine::PurchaseReport& report) {
    QV::Log(fmt::format("Purchase of {}: {}{}", report.productId, engine::purchaseStateName(report.state),
                        report.reason.empty() ? "" : " (" + report.reason + ")"));
    // Other states grant nothing but are still passed on to the listeners.
    if (report.state == engine::PurchaseState::Purchased ||
        report.state == engine::PurchaseState::AlreadyOwned) {
        grant(report.productId);
    }
    ReportsOf(scene()).PurchaseReported.fire(report);
}

void Purchases::handleRestored(const std::vector<std::string>& owned) {
    for (const std::string& productId : owned) {
        grant(productId);
    }
    // The first answer is taken as the start-up's. If the player asks once before it arrives, it
    // only clears the flag, and the second answer takes restoresAsked_ from 1 to 0 and fires.
    if (startupRestorePending_) {
        startupRestorePending_ = false;
        return;
    }
    // An answer with no request open still grants its products but is not announced.
    if (restoresAsked_ > 0) {
        --restoresAsked_;
        ReportsOf(scene()).PurchasesRestored.fire(owned.size());
    }
}

void Purchases::grant(const std::string& productId) {
    if (productId != kRemoveAds && productId != kUnlockAll) {
        platform().log->warning(
            fmt::format("Purchases: the store reports an unknown product \"{}\"", productId));
        return;
    }
    // Each run's restore reports the same products again; stopping here means the effects below
    // run once, so they must last by themselves.
    if (owns(productId)) {
        return;
    }
    // The record and what it grants are written in this frame, so they are committed together.
    platform().prefs->setInt(grantKey(productId), 1);
    QV::Log(fmt::format("Purchase granted: {}", productId));
    if (productId == kRemoveAds) {
        QVGame::Instance().AllAdsRemoved();
        return;
    }
    if (const engine::Ref<GameManager> game = GameManager::Instance()) {
        for (BaseItem& item : game->lunchboxDictionary) {
            item.setIsLocked(false);
        }
        for (Catalog& catalog : game->foodCatalogs) {
            for (BaseItem& item : catalog) {
                item.setIsLocked(false);
            }
        }
    }
}

const engine::OperationTable& Purchases::operations() const {
    static const engine::OperationTable table = engine::OperationTable()
                                                    .add("Buy", &Purchases::Buy)
                                                    .add("RestorePurchases", &Purchases::RestorePurchases);
    return table;
}

}  // namespace tiffinora
