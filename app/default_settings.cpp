#include "app/default_settings.h"

#include "hub/hub_settings.h"
#include "platform/ads/sandbox_ad_settings.h"

namespace tiffinora {

std::string defaultSettingsJson() {
    // "developmentMode" stands for running inside the engine's editor (the hub's editor testing).
    return R"json({
  "app": { "developmentMode": false },
  "window": { "width": 540, "height": 960, "vsync": true },
  "game": { "navigationMode": "Templates", "parentalGate": "on", "parentalGateSeed": 0 },
  "headless": { "frameSeconds": 0.016666666666666666 },
  )json" + hubSettingsJson() +
           ",\n  " + std::string(engine::kAdSandboxSettingsJson) + "\n}";
}

}  // namespace tiffinora
