#pragma once

#include <string_view>

#include "platform/os/translator.h"

namespace tiffinora {

// What a way out of the game opens, as the grown-ups' check names it under its question, so
// that the grown-up knows what the answer lets through.
enum class LinkPurpose {
    GameStorePage,
    RateGame,
    PublisherGames,
    OtherGame,
    PrivacyPolicy,
    MessageToMaker,
    WebPage
};

// What `address` opens: this game's store page (`ownStorePage`), the publisher's games
// (`publisherPage`), another game's store page, a message ("mailto:") or another web page. The
// privacy policy and the rating prompt are web and store pages too: their callers say so.
LinkPurpose linkPurposeOf(std::string_view address, std::string_view ownStorePage,
                          std::string_view publisherPage);

// The line the check shows for `purpose`, in English (translate it where it is shown).
std::string_view linkPurposeText(LinkPurpose purpose);

}  // namespace tiffinora
