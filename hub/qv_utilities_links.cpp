// The hub's links out of the game: every address asks the parental gate first.
#include <fmt/format.h>

#include "game/qv_game.h"
#include "hub/qv_utilities.h"
#include "platform/os/console_log.h"
#include "platform/os/translated_format.h"
#include "platform/os/url_opener.h"
#include "platform/platform.h"

namespace tiffinora {

void QVUtilities::OpenExternalLink(std::string address, std::optional<LinkPurpose> purpose) {
    ParentalGate* gate = parentalGate.get();
    // Without a gate nobody could be asked, so the link is refused rather than opened directly.
    if (gate == nullptr) {
        enginePlatform().log->warning(
            fmt::format("QVUtilities: no parental gate in the scene, so \"{}\" stays closed", address));
        return;
    }
    // Derived while address is still whole, since it is moved into the action below. The purpose
    // only chooses the wording the gate shows.
    const LinkPurpose opens =
        purpose.value_or(linkPurposeOf(address, storePageAddress(androidTarget, gameBundle),
                                       publisherPageAddress(androidTarget, gameBundle)));
    std::string why(engine::translated(*enginePlatform().translator, linkPurposeText(opens)));
    // The method is bound by its name as a string, so renaming OpenApprovedLink means changing it
    // here too.
    gate->Ask(BoundAction(*this, "OpenApprovedLink", std::move(address)), std::move(why));
}

void QVUtilities::OpenApprovedLink(std::string address) {
    engine::UrlOpeningHandle opening = enginePlatform().urlOpener->open(address);
    startRoutine(FollowLinkOpening(std::move(opening), std::move(address)));
}

// Both parameters are taken by value: the routine outlives the call that started it, and
// references would dangle across the wait.
engine::Routine QVUtilities::FollowLinkOpening(engine::UrlOpeningHandle opening, std::string address) {
    if (!opening->done()) {
        // Named, not written into the co_await: see wait::until.
        const auto finished = [opening] { return opening->done(); };
        co_await engine::wait::until(finished);
    }
    if (opening->outcome() == engine::UrlOpening::Outcome::Opened) {
        // Only this game's own store page counts as a rating click, and only once it has opened.
        // The page of a promoted game carries another bundle and does not match.
        if (address == storePageAddress(androidTarget, gameBundle)) {
            QVGame::Instance().setRateClicked(true);
        }
        co_return;
    }
    // Any outcome other than Opened ends here, with the error in the log and a message for the
    // player.
    enginePlatform().log->warning(
        fmt::format("QVUtilities: \"{}\" did not open: {}", address, opening->error()));
    const engine::Translator& translator = *enginePlatform().translator;
    ShowMessagePopUp(
        std::string(engine::translated(translator, engine::translatable("Cannot open the page"))),
        engine::translatedFormat(translator,
                                 // xgettext:python-brace-format
                                 engine::translatable("Nothing on this device can open it:\n{address}"),
                                 fmt::arg("address", address)));
}

}  // namespace tiffinora
