/*
 * Picks the language to play in: an explicit setting first, otherwise the locale variables and
 * LANGUAGE, matched against the shipped codes. The result pairs a language code with a message,
 * which is empty unless the player's wish could not be met. Variables are read through a function
 * passed in, for which processEnvironment() has the right form.
 */
#include "platform/os/language_choice.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

bool ships(std::span<const std::string_view> shipped, std::string_view code) {
    return std::find(shipped.begin(), shipped.end(), code) != shipped.end();
}

}  // namespace

// Tries the name with its territory before the bare language: "pt_BR.UTF-8" is cut to "pt_BR", and
// "pt" is tried only if "pt_BR" is not shipped. C and POSIX give "en" without consulting the
// shipped list.
std::optional<std::string> languageOfLocale(std::string_view locale,
                                            std::span<const std::string_view> shipped) {
    // language[_territory][.codeset][@modifier]
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    if (name == "C" || name == "POSIX") {
        return "en";
    }
    if (ships(shipped, name)) {
        return std::string(name);
    }
    const std::string_view language = name.substr(0, name.find('_'));
    if (!language.empty() && ships(shipped, language)) {
        return std::string(language);
    }
    return std::nullopt;
}

LanguageChoice chooseLanguage(std::string_view setting, std::span<const std::string_view> shipped,
                              const std::function<std::optional<std::string>(const char*)>& environment) {
    // An explicit setting is returned as it stands, without a check against `shipped`.
    if (setting != "auto") {
        return {std::string(setting), {}};
    }
    const char* localeVariable = nullptr;
    std::string locale;
    // The first non-empty variable decides; one set to the empty string counts as unset, so the
    // next is tried.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (std::optional<std::string> value = environment(variable); value && !value->empty()) {
            localeVariable = variable;
            locale = std::move(*value);
            break;
        }
    }
    // No locale, or C or POSIX: English, whatever LANGUAGE says (gettext ignores it then).
    if (localeVariable == nullptr) {
        return {"en", {}};
    }
    // The codeset is cut off first so that "C.UTF-8" also counts as plain C.
    const std::string_view localeName = std::string_view(locale).substr(0, locale.find_first_of(".@"));
    const bool plainC = localeName == "C" || localeName == "POSIX";
    // LANGUAGE: a colon-separated list in order of preference, each entry read as a locale.
    if (const std::optional<std::string> languages = environment("LANGUAGE");
        !plainC && languages && !languages->empty()) {
        std::string_view rest = *languages;
        // With only "fr" shipped, "de::fr" goes through "de" (no match), an empty entry (skipped)
        // and "fr" (returned).
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
            if (entry.empty()) {
                continue;
            }
            if (std::optional<std::string> language = languageOfLocale(entry, shipped)) {
                return {std::move(*language), {}};
            }
        }
        // A non-empty LANGUAGE without a match ends the search here; the locale itself is not
        // tried afterwards.
        return {"en", "LANGUAGE=" + *languages + " asks for no language the game has; playing in English"};
    }
    // Plain C also arrives here and gets "en" with no message.
    if (std::optional<std::string> language = languageOfLocale(locale, shipped)) {
        return {std::move(*language), {}};
    }
    return {"en", std::string("The locale ") + localeVariable + "=" + locale +
                      " asks for a language the game does not have; playing in English"};
}

std::optional<std::string> processEnvironment(const char* name) {
    // Read once at start-up, before any thread that could change the environment.
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe)
    // Keeps an unset variable (nullopt) distinct from an empty one.
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace engine
