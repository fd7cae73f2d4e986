#pragma once

#include <string>
#include <string_view>

#include "platform/scene/behaviour.h"
#include "platform/scene/event.h"
#include "platform/scene/ref.h"
#include "services/event_subscriptions.h"

namespace engine {
class Scene;
struct PurchaseReport;
}  // namespace engine

namespace tiffinora {

// What the store's purchases give: "removeAds" ends the advertisements for good
// (QVGame::AllAdsRemoved), "unlockAll" unlocks every item of every catalog through the items'
// own lock. A product is granted when the store reports it owned (bought, owned before, or
// listed by a restore, which every run asks for when it starts), and only once: the grant
// stores "purchase.<product>" = 1 together with what it grants, in the same frame and so in
// the same commit, and a product already stored is not granted again however often the store
// reports it.
//
// One behaviour on the scene's object "Purchases", which lives for the run.
class Purchases : public engine::Cloneable<Purchases> {
  public:
    static constexpr std::string_view kRemoveAds = "removeAds";
    static constexpr std::string_view kUnlockAll = "unlockAll";

    // The live one, or empty.
    static engine::Ref<Purchases> Instance();
    // The preference that records a granted product.
    static std::string grantKey(std::string_view productId);

    // Whether the product was granted in this run or an earlier one.
    bool owns(std::string_view productId) const;
    // The price the store gives for the product; empty when it sells no such product.
    std::string price(std::string_view productId) const;

    void Buy(std::string productId);
    // Asks the store what the account owns; what is not granted yet is granted.
    void RestorePurchases();

    // What the screens hear, kept per scene (so a listener may outlive this behaviour while
    // the scene is torn down): every report of the store, after its grant, and the answer to
    // a RestorePurchases (not the start-up's) with how many products the account owns.
    struct Reports {
        engine::Event<Purchases, const engine::PurchaseReport&> PurchaseReported;
        engine::Event<Purchases, std::size_t> PurchasesRestored;
    };
    static Reports& ReportsOf(engine::Scene& scene);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    const engine::OperationTable& operations() const override;

  private:
    void handleReport(const engine::PurchaseReport& report);
    void handleRestored(const std::vector<std::string>& owned);
    void grant(const std::string& productId);

    EventSubscriptions subscriptions_;
    // Restores asked by the player, answered in order after the start-up's own.
    int restoresAsked_ = 0;
    bool startupRestorePending_ = false;
};

}  // namespace tiffinora
