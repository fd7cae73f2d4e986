#pragma once

#include <optional>
#include <string_view>

#include "platform/ui/color.h"

namespace tiffinora {

// Colours from hexadecimal text: "#FF8000", "0xff8000", "#0xFF8000" or "FF8000". Only red,
// green and blue are read (an alpha pair after them is ignored); alpha is always 1.
class ColorUtils {
  public:
    ColorUtils() = delete;

    // Empty when the text has fewer than six characters after its prefixes or a pair is not
    // hexadecimal.
    static std::optional<engine::Color> GetColorFromHex(std::string_view hexColor);
    static std::optional<engine::Color> ParseColor(std::string_view hexstring);
};

}  // namespace tiffinora
