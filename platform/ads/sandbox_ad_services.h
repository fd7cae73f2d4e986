#pragma once

#include <algorithm>

#include "platform/ads/ad_services.h"
#include "platform/ads/sandbox_mediation_sdk.h"
#include "platform/ads/sandbox_vendor_ad_service.h"

namespace engine {

// Both sandbox ad services, ready to be put into the Platform's `ads`. The main loop calls
// tick() once a frame with the real (unscaled) frame time.
class SandboxAdServices {
  public:
    SandboxAdServices(const SandboxAdSettings& settings, ConsoleLog& log)
        : mediation_(settings, log), vendor_(settings, log) {
        services_.mediation = &mediation_;
        services_.vendor = &vendor_;
    }
    SandboxAdServices(const SandboxAdServices&) = delete;
    SandboxAdServices& operator=(const SandboxAdServices&) = delete;

    AdServices* services() { return &services_; }
    SandboxMediationSdk& mediation() { return mediation_; }
    SandboxVendorAdService& vendor() { return vendor_; }

    void tick(double realSeconds) {
        mediation_.tick(realSeconds);
        vendor_.tick(realSeconds);
    }
    // Seconds of ticks until either service reports; infinity when neither has one due.
    double secondsUntilReport() const {
        return std::min(mediation_.secondsUntilReport(), vendor_.secondsUntilReport());
    }
    void setOutcomeDecider(AdOutcomeDecider* decider) {
        mediation_.setOutcomeDecider(decider);
        vendor_.setOutcomeDecider(decider);
    }

  private:
    SandboxMediationSdk mediation_;
    SandboxVendorAdService vendor_;
    AdServices services_;
};

}  // namespace engine
