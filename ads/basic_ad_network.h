#pragma once

#include <string_view>

#include "platform/scene/behaviour.h"

namespace tiffinora {

class QVUtilities;

// The base of every ad network adapter: what the services hub asks of a network. Each
// operation's base version does nothing and each query answers false, so an adapter
// overrides what its network serves. Adapters answer the hub asynchronously through its
// load-success, load-failure and completion operations.
//
// The identity of a network is its adapter class: two adapters denote the same network
// exactly when they are of the same class (see isSameNetwork).
class BasicAdNetwork : public engine::Behaviour {
  public:
    // The name log lines show for this network.
    virtual std::string_view className() const { return "BasicAdNetwork"; }

    virtual void InitializeAdNetwork() {}
    virtual void RequestBanner() {}
    virtual void DestroyBanner() {}
    virtual void RequestInterstitial() {}
    virtual void RequestVideoAd() {}
    virtual void ShowInterstitialAd() {}
    virtual void ShowVideoAd() {}
    virtual void ShowForcedInterstitial() {}
    virtual void ShowForcedVideoAd() {}
    virtual bool IsInterstitialRequested() const { return false; }
    virtual bool IsInterstitialLoaded() const { return false; }
    virtual bool IsVideoAdRequested() const { return false; }
    virtual bool IsVideoAdLoaded() const { return false; }

  protected:
    // The hub on this adapter's own object (never through QVUtilities::Instance), or null.
    QVUtilities* hub() const;
};

bool isSameNetwork(const BasicAdNetwork& a, const BasicAdNetwork& b);

}  // namespace tiffinora
