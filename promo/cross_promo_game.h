#pragma once

#include <string>

#include "platform/media/texture.h"
#include "promo/cross_promo_ad_type.h"

namespace tiffinora {

// One promoted game, as the remote configuration names it.
struct CrossPromoGame {
    std::string Name;      // display name, shown on the video labels
    std::string Bundle;    // store package identifier
    std::string ImageURL;  // file name of the banner picture on the server
    engine::TextureHandle Image;
    int index = 0;          // not set by this system
    std::string appID;      // identifier in another store; kept, not used
    std::string videoName;  // file name of the video, on the server and in the local cache
};

// The arguments of one download.
struct Param {
    Param(CrossPromoGame game, int index, CrossPromoAdType crossPromoAdType, bool isConsistent)
        : game(std::move(game)),
          index(index),
          crossPromoAdType(crossPromoAdType),
          isConsistent(isConsistent) {}

    CrossPromoGame game;
    int index;
    CrossPromoAdType crossPromoAdType;
    bool isConsistent;
};

}  // namespace tiffinora
