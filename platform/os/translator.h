#pragma once

#include <string_view>

namespace engine {

// Turns the game's English texts into the player's language. English is the source: a text
// the catalog lacks, and every text when there is no translator, stays as written.
class Translator {
  public:
    virtual ~Translator() = default;
    // The text in the chosen language, or `english` itself; valid as long as the translator
    // and `english` are.
    virtual std::string_view translate(std::string_view english) const = 0;
};

// `english` through `translator` (the platform's: English itself for an English player).
inline std::string_view translated(const Translator& translator, std::string_view english) {
    return translator.translate(english);
}

// Marks an English text for the message catalog where it is written (scripts/update-po
// collects every marked text into po/tiffinora.pot); it is translated where it is shown.
constexpr std::string_view translatable(std::string_view english) {
    return english;
}

}  // namespace engine
