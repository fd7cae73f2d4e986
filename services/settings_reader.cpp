/*
 * Looks each key up before reading it, so an absent key never replaces a field with a default.
 * Two-way choices go through option, which turns the text into an enum for the header's template.
 */
#include "services/settings_reader.h"

#include <fmt/format.h>

#include "platform/os/console_log.h"
#include "platform/os/settings.h"

namespace tiffinora {

void SettingsReader::text(std::string_view key, std::string* target) const {
    if (settings_.has(key)) {
        *target = settings_.getString(key);
    }
}

void SettingsReader::flag(std::string_view key, bool* target) const {
    if (settings_.has(key)) {
        *target = settings_.getBool(key);
    }
}

SettingsReader::Option SettingsReader::option(std::string_view key, std::string_view first,
                                              std::string_view second) const {
    // An absent key is no error and logs nothing, unlike an unknown value below.
    if (!settings_.has(key)) {
        return Option::None;
    }
    const std::string value = settings_.getString(key);
    if (value == first) {
        return Option::First;
    }
    if (value == second) {
        return Option::Second;
    }
    log_.error(fmt::format("setting \"{}\" is \"{}\"; expected \"{}\" or \"{}\"", key, value, first, second));
    return Option::None;
}

std::string jsonText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // The backslash goes in before the character: a"b becomes "a\"b", outer quotes included.
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace tiffinora
