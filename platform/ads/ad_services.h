#pragma once

namespace engine {

class MediationSdk;
class VendorAdService;

// The two ad services a scene runs with. In a scene's platform neither is null: a place
// without ads has NoAdServices (platform/standins/no_ad_services.h).
class AdServices {
  public:
    MediationSdk* mediation = nullptr;
    VendorAdService* vendor = nullptr;
};

}  // namespace engine
