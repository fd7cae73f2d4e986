/*
 * Parses the integers and comma-separated lists found in configuration text.
 */
#include "hub/configuration_text.h"

#include <charconv>

namespace tiffinora {

namespace {

bool isWhiteSpace(char c) {
    // The range from tab to carriage return takes in line feed, vertical tab and form feed,
    // whatever the locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::optional<std::int32_t> parseConfigurationInt(std::string_view text) {
    while (!text.empty() && isWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a minus but no plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        // The plus stays in "+-5" and in a lone "+", so both are refused below.
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Requiring the parse to reach the end refuses "12a", which would otherwise read as 12.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string> splitConfigurationList(std::string_view text) {
    std::vector<std::string> items;
    for (;;) {
        const std::size_t comma = text.find(',');
        // With no comma left this takes the rest, so "a,,b" gives "a", "" and "b", and "a," ends
        // with an empty item.
        items.emplace_back(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            return items;
        }
        text.remove_prefix(comma + 1);
    }
}

}  // namespace tiffinora
