// The hub's privacy-policy link and rating prompt.
#include "game/qv_game.h"
#include "hub/qv_utilities.h"
#include "platform/os/url_opener.h"
#include "platform/scene/scene.h"

namespace tiffinora {

void QVUtilities::Button_PrivacyPolicyLinkClicked() {
    const std::optional<std::string> address = privacyPolicyAddress(privacyPolicies, domain);
    engine::UrlOpener* opener = services().urlOpener;
    if (address && opener != nullptr) {
        opener->open(*address);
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
    // No in-game dialogue: the store page opens at once.
    if (engine::UrlOpener* opener = services().urlOpener) {
        opener->open(storePageAddress(androidTarget, gameBundle));
    }
}

}  // namespace tiffinora
