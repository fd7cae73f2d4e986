#pragma once

#include "platform/ads/ad_services.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/ads/vendor_ad_service.h"

namespace engine {

// The mediation SDK of a place without ads: it takes every call and never has an ad, so
// none of its events ever fires.
class NoAdMediationSdk final : public MediationSdk {
  public:
    void setConsent(bool) override {}
    void setChildDirected(bool) override {}
    void init(std::string_view) override {}
    void validateIntegration() override {}
    void onApplicationPause(bool) override {}
    void loadBanner(std::string_view, BannerPosition) override {}
    void destroyBanner() override {}
    void loadInterstitial() override {}
    void showInterstitial() override {}
    void showRewardedVideo() override {}
};

// The vendor's ad service of a place without ads: no placement is ever ready, and a show
// shows nothing and reports nothing.
class NoAdVendorService final : public VendorAdService {
  public:
    void setMetaData(std::string_view, std::string_view, std::string_view) override {}
    void initialize(std::string_view, bool) override {}
    bool isReady(std::string_view) const override { return false; }
    void show(std::string_view) override {}
    void show(std::string_view, ResultCallback) override {}
};

// The ad services of a place without ads: both clients, neither with an ad.
class NoAdServices {
  public:
    NoAdServices() { services_ = {&mediation_, &vendor_}; }
    NoAdServices(const NoAdServices&) = delete;
    NoAdServices& operator=(const NoAdServices&) = delete;

    AdServices* services() { return &services_; }

  private:
    NoAdMediationSdk mediation_;
    NoAdVendorService vendor_;
    AdServices services_;
};

}  // namespace engine
