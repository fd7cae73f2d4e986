/*
 * Sorts an address by exact match first and by its scheme second, and gives the English sentence
 * for each purpose.
 */
#include "services/link_purpose.h"

namespace tiffinora {

LinkPurpose linkPurposeOf(std::string_view address, std::string_view ownStorePage,
                          std::string_view publisherPage) {
    if (address == ownStorePage) {
        return LinkPurpose::GameStorePage;
    }
    if (address == publisherPage) {
        return LinkPurpose::PublisherGames;
    }
    if (address.starts_with("market://") || address.starts_with("amzn://")) {
        return LinkPurpose::OtherGame;
    }
    if (address.starts_with("mailto:")) {
        return LinkPurpose::MessageToMaker;
    }
    return LinkPurpose::WebPage;
}

std::string_view linkPurposeText(LinkPurpose purpose) {
    switch (purpose) {
        case LinkPurpose::GameStorePage:
            return engine::translatable("The answer opens this game's page in the store.");
        case LinkPurpose::RateGame:
            return engine::translatable("Do you like the game? The answer opens the store to rate it.");
        case LinkPurpose::PublisherGames:
            return engine::translatable("The answer opens the store with the maker's other games.");
        case LinkPurpose::OtherGame:
            return engine::translatable("The answer opens another game's page in the store.");
        case LinkPurpose::PrivacyPolicy:
            return engine::translatable("The answer opens the privacy policy in the browser.");
        case LinkPurpose::MessageToMaker:
            return engine::translatable("The answer opens a message to the maker.");
        case LinkPurpose::WebPage:
            return engine::translatable("The answer opens a web page in the browser.");
    }
    // Reached only with a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new purpose lacks its line.
    return {};
}

}  // namespace tiffinora
