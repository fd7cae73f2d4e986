/*
 * Checks how the game's language is picked from a setting, the environment and the list of shipped
 * languages. languageOfLocale() maps one locale name to a shipped language or to nothing;
 * chooseLanguage() decides which source counts and adds a warning when the player's locale asks
 * for a language that is not shipped. The environment comes in as a lookup function, so the tests
 * describe it with a map and do not touch the real one.
 */
#include "platform/os/language_choice.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

// Portuguese is here only with its territory, so it shows that a fallback goes from territory to
// bare language and not the other way: "pt" and "pt_PT" find nothing.
constexpr std::string_view kShipped[] = {"en", "de", "es", "pt_BR", "ru"};

TEST(LanguageOfLocaleTest, NamesTheShippedLanguageOfALocale) {
    // The encoding after the dot and the modifier after the at sign play no part: "de_AT@euro"
    // becomes "de_AT", which is not shipped, and then "de". The C and POSIX locales count as
    // English.
    const struct {
        std::string_view locale;
        std::optional<std::string> language;
    } cases[] = {
        {"de_DE.UTF-8", "de"},
        {"de", "de"},
        {"de_AT@euro", "de"},
        {"pt_BR.UTF-8", "pt_BR"},
        {"pt_BR", "pt_BR"},
        // A territory not shipped falls back to its language, when that ships.
        {"es_MX", "es"},
        {"es_MX.ISO-8859-1", "es"},
        {"pt_PT.UTF-8", std::nullopt},
        {"pt", std::nullopt},
        {"C", "en"},
        {"C.UTF-8", "en"},
        {"POSIX", "en"},
        {"en_GB.UTF-8", "en"},
        {"fr_FR.UTF-8", std::nullopt},
        {"_BR", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(languageOfLocale(c.locale, kShipped), c.language) << c.locale;
    }
}

TEST(ChooseLanguageTest, LanguageThenTheFirstSetLocaleVariableAndTheSettingBeatsThemAll) {
    using Environment = std::map<std::string, std::string>;
    // An explicit setting ends the search. With "auto", LANGUAGE "fr_CA:es_MX:de" skips French,
    // which is not shipped, and settles on "es" before "de" is reached. When no entry fits, as in
    // "ja:ko", the answer is English with a warning, and LANG is not tried although it names
    // German.
    const struct {
        std::string_view setting;
        Environment environment;
        std::string language;
        bool warns;
    } cases[] = {
        {"auto", {{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, "ru", false},
        {"auto", {{"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, "de", false},
        {"auto", {{"LANG", "es_ES"}}, "es", false},
        // Set but empty counts as not set.
        {"auto", {{"LC_ALL", ""}, {"LANG", "pt_BR.UTF-8"}}, "pt_BR", false},
        {"auto", {}, "en", false},
        {"auto", {{"LANG", "C.UTF-8"}}, "en", false},
        // The first set variable decides, even when it names a language the game lacks.
        {"auto", {{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "de_DE"}}, "en", true},
        {"de", {{"LC_ALL", "ru_RU.UTF-8"}}, "de", false},
        {"en", {{"LANG", "ja_JP"}}, "en", false},
        // LANGUAGE comes before them all, as gettext has it: its first entry the game has wins.
        {"auto", {{"LANGUAGE", "ru"}, {"LC_ALL", "de_DE.UTF-8"}}, "ru", false},
        {"auto", {{"LANGUAGE", "fr_CA:es_MX:de"}, {"LANG", "de_DE.UTF-8"}}, "es", false},
        {"auto", {{"LANGUAGE", ":pt_BR"}, {"LC_MESSAGES", "ru_RU"}}, "pt_BR", false},
        {"auto", {{"LANGUAGE", "ja:ko"}, {"LANG", "de_DE.UTF-8"}}, "en", true},
        {"auto", {{"LANGUAGE", ""}, {"LANG", "de_DE.UTF-8"}}, "de", false},
        {"auto", {{"LANGUAGE", "en_GB:de"}, {"LANG", "ru_RU.UTF-8"}}, "en", false},
        // ... unless the locale is C, or unset: gettext ignores LANGUAGE then.
        {"auto", {{"LANGUAGE", "ru"}, {"LANG", "C"}}, "en", false},
        {"auto", {{"LANGUAGE", "ru"}, {"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE"}}, "en", false},
        {"auto", {{"LANGUAGE", "ru"}}, "en", false},
        {"de", {{"LANGUAGE", "ru"}, {"LANG", "es_ES"}}, "de", false},
    };
    for (const auto& c : cases) {
        // The lookup reports a variable that is set but empty as an empty string, not as missing,
        // so treating the two alike is left to chooseLanguage().
        const LanguageChoice choice =
            chooseLanguage(c.setting, kShipped, [&](const char* name) -> std::optional<std::string> {
                const auto it = c.environment.find(name);
                return it != c.environment.end() ? std::optional<std::string>(it->second) : std::nullopt;
            });
        EXPECT_EQ(choice.language, c.language) << c.setting << " " << c.environment.size();
        // A warning belongs to an unmet wish only: English chosen because nothing is set, or
        // because the locale is C, must stay silent.
        EXPECT_EQ(!choice.warning.empty(), c.warns) << choice.warning;
    }
}

TEST(ChooseLanguageTest, TheWarningNamesTheVariableAndTheLocale) {
    // LANG alone is set here; the variables that come before it are reported as missing, so the
    // warning must name LANG.
    const LanguageChoice choice = chooseLanguage("auto", kShipped, [](const char* name) {
        return std::string_view(name) == "LANG" ? std::optional<std::string>("ja_JP.UTF-8") : std::nullopt;
    });
    EXPECT_EQ(choice.warning,
              "The locale LANG=ja_JP.UTF-8 asks for a language the game does not have; playing in English");
}

}  // namespace
}  // namespace engine
