#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tiffinora {

// The value forms of the remote configuration document.

// A decimal 32-bit signed integer with an optional sign, white space allowed around it;
// nothing for any other text or a value out of range.
std::optional<std::int32_t> parseConfigurationInt(std::string_view text);

// The items between commas, exactly as written: nothing trimmed, empty items kept ("" is one
// empty item).
std::vector<std::string> splitConfigurationList(std::string_view text);

}  // namespace tiffinora
