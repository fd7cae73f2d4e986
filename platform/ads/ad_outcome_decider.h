#pragma once

#include <functional>
#include <string_view>

#include "platform/ads/sandbox_ad_settings.h"

namespace engine {

// Decides what the user does with a sandbox test ad. Without one, the sandbox takes the
// configured outcome (ads.sandbox.user) after ads.sandbox.adSeconds; the desktop front end
// implements it with a full-screen test ad that the user taps.
class AdOutcomeDecider {
  public:
    virtual ~AdOutcomeDecider() = default;

    // A test ad of `network` is on screen from now on. Call `finish` once, on the main thread,
    // when the user is done with it; the service reports the outcome at its next tick.
    virtual void present(SandboxAdKind kind, std::string_view network,
                         std::function<void(AdOutcome)> finish) = 0;
};

}  // namespace engine
