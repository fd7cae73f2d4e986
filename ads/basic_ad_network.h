#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/event.h"

namespace engine {
class ConsoleLog;
class Settings;
struct SettingRule;
}  // namespace engine

namespace tiffinora {

// The base of every ad network adapter: what the services hub asks of a network, and what a
// network reports back. Each operation's base version does nothing and each query answers
// false, so an adapter overrides what its network serves.
//
// Adapters report through the events below, which only an adapter fires (report); they never
// call up into the hub. The hub on the same object subscribes to every adapter it carries and
// finds them by the name they declare (configurationName), so it knows no adapter class.
//
// The identity of a network is its adapter class: two adapters denote the same network
// exactly when they are of the same class (see isSameNetwork).
class BasicAdNetwork : public engine::Behaviour {
  public:
    // A report carries the adapter that makes it.
    using Report = engine::Event<BasicAdNetwork, BasicAdNetwork&>;

    // The name log lines show for this network.
    virtual std::string_view className() const { return "BasicAdNetwork"; }
    // The name the remote configuration's priority patterns give this network ("QVIronSource");
    // empty: no pattern selects it.
    virtual std::string_view configurationName() const { return {}; }
    // True for a network that serves the banner.
    virtual bool servesBanner() const { return false; }

    // Puts the adapter's own settings (keys below "hub.") into its fields, as scene data
    // would: a key the settings lack keeps the field as it is.
    virtual void applySettings(const engine::Settings& /*settings*/, engine::ConsoleLog& /*log*/) {}
    // An adapter with settings hides these two with its own: its members of the settings'
    // "hub" object with their defaults ("name": {...}), and what they must hold.
    static std::string settingsJson() { return {}; }
    static std::vector<engine::SettingRule> settingRules();

    virtual void InitializeAdNetwork() {}
    // Tells the network the stored consent and whether its ads are directed to children, as
    // InitializeAdNetwork does before the network starts; called again when the answer changes.
    virtual void ApplyConsent() {}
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

    // --- reports, after the adapter's own flags are set ------------------------------------
    Report InterstitialLoaded;
    // The load failed or timed out; the request may stay open.
    Report InterstitialFailed;
    // An interstitial went on screen.
    Report InterstitialShown;
    // The interstitial is over (closed, or for a network that tells nothing of its end, shown).
    Report InterstitialCompleted;
    Report VideoAdLoaded;
    Report VideoAdFailed;
    // A rewarded video went on screen.
    Report VideoAdShown;
    // A rewarded video was watched to its reward.
    Report VideoAdCompleted;
    // A shown rewarded video ended without its reward: skipped, closed early or failed to show.
    Report VideoAdNotCompleted;

  protected:
    // Fires one of this adapter's reports.
    void report(const Report& event) { event.fire(*this); }
};

bool isSameNetwork(const BasicAdNetwork& a, const BasicAdNetwork& b);

}  // namespace tiffinora
