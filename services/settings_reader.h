#pragma once

#include <string>
#include <string_view>

namespace engine {
class ConsoleLog;
class Settings;
}  // namespace engine

namespace tiffinora {

// Reads settings into fields the way scene data would set them: a key the settings lack keeps
// the field as it is; a choice whose value names no option keeps it with an error on the
// console. Used by the hub and the ad network adapters for their keys below "hub.".
class SettingsReader {
  public:
    SettingsReader(const engine::Settings& settings, engine::ConsoleLog& log)
        : settings_(settings), log_(log) {}

    void text(std::string_view key, std::string* target) const;
    void flag(std::string_view key, bool* target) const;
    // A text setting that names one of two options.
    template <class T>
    void choice(std::string_view key, std::string_view first, T firstValue, std::string_view second,
                T secondValue, T* target) const {
        switch (option(key, first, second)) {
            case Option::First:
                *target = firstValue;
                break;
            case Option::Second:
                *target = secondValue;
                break;
            case Option::None:
                break;
        }
    }

  private:
    enum class Option { None, First, Second };
    // Which option the key's value names; None (with the error logged) for another value.
    Option option(std::string_view key, std::string_view first, std::string_view second) const;

    const engine::Settings& settings_;
    engine::ConsoleLog& log_;
};

// A JSON string literal of the text, quotes and backslashes escaped.
std::string jsonText(std::string_view text);

}  // namespace tiffinora
