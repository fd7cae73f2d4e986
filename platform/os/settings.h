#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The app's settings: flat dotted keys ("hub.gameBundle") with a string, integer, real or
// bool value each. The compiled-in defaults name every key and fix its type; a settings file
// and command-line overrides may change values, never add keys or change types, so a typo
// is an error at start-up instead of a setting silently ignored.
class Settings {
  public:
    using Value = std::variant<std::string, long long, double, bool>;

    // Builds the settings in three layers, each over the one before:
    //   1. defaultsJson, a JSON object (nested objects become dotted keys);
    //   2. the JSON file, when given, in the same form;
    //   3. overrides "KEY=VALUE", in order. VALUE is read as JSON when it parses, else as text;
    //      for a text setting it is always the text (a JSON string is unquoted).
    // An unknown key, a file that cannot be read or parsed, a value of the wrong type, a
    // number out of range, text that is not UTF-8 or an override without '=' gives nothing,
    // with a message naming the key or file in error.
    static std::optional<Settings> load(std::string_view defaultsJson,
                                        const std::optional<std::filesystem::path>& file,
                                        const std::vector<std::string>& overrides, std::string* error);

    bool has(std::string_view key) const;
    // All keys, sorted.
    std::vector<std::string> keys() const;

    // Asking for a key that does not exist, or for the wrong type, is a programming error:
    // it asserts in debug builds and answers an empty or zero value otherwise.
    std::string getString(std::string_view key) const;
    long long getInt(std::string_view key) const;
    double getDouble(std::string_view key) const;  // integer settings convert
    bool getBool(std::string_view key) const;
    // The value of `key`; null when there is no such key.
    const Value* find(std::string_view key) const;

  private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
