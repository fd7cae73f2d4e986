#pragma once

#include <string>
#include <vector>

#include "ads/basic_ad_network.h"

namespace tiffinora::testing {

// An ad network adapter the test drives by hand: it writes every request and show to
// `journal` ("NetworkA.requestInterstitial") and reports loads when the test says so. Each
// Id is its own class, so each is its own network to the hub. It declares no configuration
// name: the configuration cannot select it, and the default order leaves it out.
template <int Id>
class ScriptedNetwork : public engine::Cloneable<ScriptedNetwork<Id>, BasicAdNetwork> {
  public:
    std::vector<std::string>* journal = nullptr;
    bool interstitialRequested = false;
    bool interstitialLoaded = false;
    bool videoRequested = false;
    bool videoLoaded = false;
    // Reports the interstitial over from inside its show, as the vendor's adapter does.
    bool completesInsideShow = false;

    std::string_view className() const override { return kNames[Id]; }

    void RequestInterstitial() override {
        note("requestInterstitial");
        interstitialRequested = true;
    }
    void RequestVideoAd() override {
        note("requestVideo");
        videoRequested = true;
    }
    void ShowInterstitialAd() override {
        note("showInterstitial");
        interstitialRequested = interstitialLoaded = false;
        if (completesInsideShow) {
            this->report(this->InterstitialCompleted);
        }
    }
    void ShowVideoAd() override {
        note("showVideo");
        videoRequested = videoLoaded = false;
    }
    bool IsInterstitialRequested() const override { return interstitialRequested; }
    bool IsInterstitialLoaded() const override { return interstitialLoaded; }
    bool IsVideoAdRequested() const override { return videoRequested; }
    bool IsVideoAdLoaded() const override { return videoLoaded; }

    void interstitialLoads() {
        interstitialRequested = false;
        interstitialLoaded = true;
        this->report(this->InterstitialLoaded);
    }
    void interstitialFails() {
        interstitialRequested = interstitialLoaded = false;
        this->report(this->InterstitialFailed);
    }
    void videoLoads() {
        videoRequested = false;
        videoLoaded = true;
        this->report(this->VideoAdLoaded);
    }
    void videoFails() {
        videoRequested = videoLoaded = false;
        this->report(this->VideoAdFailed);
    }
    void videoCompletes() { this->report(this->VideoAdCompleted); }

  private:
    static constexpr const char* kNames[] = {"IdleNetwork", "NetworkA", "NetworkB", "NetworkC", "NetworkD"};
    void note(const std::string& what) {
        if (journal != nullptr) {
            journal->push_back(std::string(kNames[Id]) + "." + what);
        }
    }
};

using NetworkA = ScriptedNetwork<1>;
using NetworkB = ScriptedNetwork<2>;
using NetworkC = ScriptedNetwork<3>;
using NetworkD = ScriptedNetwork<4>;

// An adapter class that overrides nothing of the contract.
class IdleNetwork : public engine::Cloneable<IdleNetwork, BasicAdNetwork> {};

}  // namespace tiffinora::testing
