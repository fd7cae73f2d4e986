#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The shipped language that a POSIX locale name asks for: "pt_BR.UTF-8" is "pt_BR" when that
// ships, "es_MX" falls back to "es", "C" and "POSIX" are English ("en"). Nothing when the
// game ships no language of that locale. `shipped` holds codes as "de" or "pt_BR", "en" among them.
std::optional<std::string> languageOfLocale(std::string_view locale,
                                            std::span<const std::string_view> shipped);

// The language to play in and, when the locale named one the game does not ship, the warning
// to give ("en" then).
struct LanguageChoice {
    std::string language;
    std::string warning;
};

// From the setting app.language ("auto", or a shipped code taken as it is), else as gettext
// reads the environment (`environment` gives a variable's value, or nothing): the locale is
// the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; unless it is C or
// POSIX, LANGUAGE (a colon-separated list, "fr_CA:de") comes first, its first entry the game
// has wins, and none of them means English with a warning; else the locale's language. No
// locale at all is English.
LanguageChoice chooseLanguage(std::string_view setting, std::span<const std::string_view> shipped,
                              const std::function<std::optional<std::string>(const char*)>& environment);

// The process's own environment, for chooseLanguage.
std::optional<std::string> processEnvironment(const char* name);

}  // namespace engine
