#pragma once

namespace engine {

class MediationSdk;
class VendorAdService;

// The two ad services a scene runs with; either may be null (a driver without it), and the
// adapters check.
class AdServices {
  public:
    MediationSdk* mediation = nullptr;
    VendorAdService* vendor = nullptr;
};

}  // namespace engine
