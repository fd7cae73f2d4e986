#include "app/default_settings.h"

namespace tiffinora {

std::string defaultSettingsJson() {
    return R"json({
  "window": { "width": 540, "height": 960, "vsync": true },
  "game": { "navigationMode": "Templates" },
  "headless": { "frameSeconds": 0.016666666666666666 }
})json";
}

}  // namespace tiffinora
