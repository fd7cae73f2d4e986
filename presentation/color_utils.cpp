/*
 * Turns hexadecimal text into an opaque colour by stripping the prefixes and reading three pairs
 * of characters at fixed places. GetColorFromHex only forwards to ParseColor, so both accept the
 * same text.
 */
#include "presentation/color_utils.h"

#include <cctype>

namespace tiffinora {

namespace {

bool isSpace(char c) {
    // std::isspace is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// One byte from a pair of characters: one or two hexadecimal digits, with white space
// allowed around them.
std::optional<int> parseByte(std::string_view pair) {
    // Trimming lets " F" and "F " both read as 15, while a pair of blanks yields no value.
    while (!pair.empty() && isSpace(pair.front())) {
        pair.remove_prefix(1);
    }
    while (!pair.empty() && isSpace(pair.back())) {
        pair.remove_suffix(1);
    }
    if (pair.empty()) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : pair) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        // "80" gives 8, then 8 * 16 + 0 = 128. Callers pass at most two characters, so the result
        // stays within 0 to 255.
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

std::optional<engine::Color> ColorUtils::GetColorFromHex(std::string_view hexColor) {
    return ParseColor(hexColor);
}

std::optional<engine::Color> ColorUtils::ParseColor(std::string_view hexstring) {
    // The order matters: '#' goes first, so "#0x" loses both prefixes.
    if (hexstring.starts_with('#')) {
        hexstring.remove_prefix(1);
    }
    if (hexstring.starts_with("0x")) {
        hexstring.remove_prefix(2);
    }
    // This check also keeps the substr calls below in range, since substr throws when its start
    // lies past the end.
    if (hexstring.size() < 6) {
        return std::nullopt;
    }
    const std::optional<int> red = parseByte(hexstring.substr(0, 2));
    const std::optional<int> green = parseByte(hexstring.substr(2, 2));
    const std::optional<int> blue = parseByte(hexstring.substr(4, 2));
    if (!red || !green || !blue) {
        return std::nullopt;
    }
    // "FF8000" becomes red 1, green about 0.502 and blue 0.
    return engine::Color{static_cast<float>(*red) / 255.0f, static_cast<float>(*green) / 255.0f,
                         static_cast<float>(*blue) / 255.0f, 1.0f};
}

}  // namespace tiffinora
