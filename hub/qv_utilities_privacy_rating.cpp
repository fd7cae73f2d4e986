// The hub's privacy-policy link and rating prompt.
#include "game/qv_game.h"
#include "hub/qv_utilities.h"

namespace tiffinora {

void QVUtilities::Button_PrivacyPolicyLinkClicked() {
    if (std::optional<std::string> address = privacyPolicyAddress(privacyPolicies, domain)) {
        OpenExternalLink(std::move(*address), LinkPurpose::PrivacyPolicy);
    }
}

void QVUtilities::RateGame(bool p_rateControlled) {
    if (p_rateControlled) {
        ++RATECOUNTER;
        if (RATECOUNTER != RATERATE) {
            return;
        }
        RATECOUNTER = 0;
        if (QVGame::Instance().rateClicked()) {
            return;
        }
    }
    ShowRateGameDialogue();
}

void QVUtilities::ShowRateGameDialogue() {
    // No dialogue of its own: the parental gate asks, then the store page opens.
    OpenExternalLink(storePageAddress(androidTarget, gameBundle), LinkPurpose::RateGame);
}

}  // namespace tiffinora
