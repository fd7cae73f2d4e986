#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "navigation/base_panel.h"
#include "platform/scene/ref.h"
#include "services/event_subscriptions.h"

namespace engine {
class Label;
class SceneObject;
struct PurchaseReport;
}  // namespace engine

namespace tiffinora {

// The grown-ups' corner, opened from the main menu behind the grown-ups' check: personalised
// ads (the stored consent, told to every network when it changes), music (the game's one
// music switch) and sound effects, the language, the two purchases with their prices and a
// restore, the privacy policy, About, and Start again (the player's choices and kept boxes cleared, never
// the purchases or the consent), which asks once more.
//
// Every switch shows its stored state in its label (`...State`); `status` says how the last
// purchase or restore went.
class GrownUpsCorner : public engine::Cloneable<GrownUpsCorner, BasePanel> {
  public:
    engine::Ref<engine::Label> personalisedAdsState;
    engine::Ref<engine::Label> musicState;
    engine::Ref<engine::Label> effectsState;
    engine::Ref<engine::Label> languageState;
    engine::Ref<engine::Label> removeAdsText;
    engine::Ref<engine::Label> unlockAllText;
    engine::Ref<engine::Label> status;
    engine::Ref<engine::Label> aboutText;
    // The About card and the Start again question, hidden until asked.
    engine::Ref<engine::SceneObject> about;
    engine::Ref<engine::SceneObject> startAgainQuestion;
    // The version About shows.
    std::string version;
    // The languages the corner offers after "automatic", by code ("de", "pt_BR").
    std::vector<std::string> languages;

    void TogglePersonalisedAds();
    void ToggleMusic();
    void ToggleEffects();
    void NextLanguage();
    void BuyRemoveAds();
    void BuyUnlockAll();
    void RestorePurchases();
    void OpenPrivacyPolicy();
    void ShowAbout();
    void HideAbout();
    void StartAgain();
    void ConfirmStartAgain();
    void CancelStartAgain();
    // The back key's first step inside the corner: closes the About card or the Start again
    // question when one is open, and says whether it did.
    bool CloseOpenCard();

    // Shows every switch's state and each product's price or that it is owned.
    void Refresh();

    void onDestroy() override;
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  protected:
    void onShow() override;

  private:
    void buy(std::string_view productId);
    void reportPurchase(const engine::PurchaseReport& report);
    void say(std::string_view english);
    std::string text(std::string_view english) const;

    EventSubscriptions subscriptions_;
};

}  // namespace tiffinora
